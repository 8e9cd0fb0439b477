/*
 * Formats window ids as padded hex: 255 gives six blanks, then "ff".
 */
#include "ui/window_id.h"

#include "base/format.h"

namespace kestrel::ui {

std::string formatWindowId(WindowId id) {
    return format("%8x", id);
}

}  // namespace kestrel::ui
