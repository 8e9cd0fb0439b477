/*
 * Formats in two passes, one that measures the text and one that writes it into a string of that
 * size.
 */
#include "base/format.h"

#include <cstdio>

namespace kestrel {

std::string format(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    std::string text = app::formatString(pattern, arguments);
    va_end(arguments);
    return text;
}

std::string app::formatString(const char* pattern, std::va_list arguments) {
    if (pattern == nullptr) return {};
    std::va_list measured;
    // Measuring uses up its argument list, so it gets a copy and the second pass the original.
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measured);
    va_end(measured);
    if (length <= 0) return {};

    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

}  // namespace kestrel
