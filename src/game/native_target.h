#pragma once

#include <string>
#include <string_view>

#include "script/native.h"
#include "ui/window_manager.h"

namespace kestrel::game {

/// The open window that a native drives. Without one the call is counted, and the first is logged as
/// "[unimplemented] NAME (no `what` is open)".
template <class Kind>
Kind* openWindowFor(script::NativeCall& call, std::string_view what) {
    Kind* window = call.context().windows.openWindows.current<Kind>();
    if (!window) {
        const std::string text = std::string(call.name()) + " (no " + std::string(what) + " is open)";
        call.context().reportUnimplemented(call.name(), text);
    }
    return window;
}

}  // namespace kestrel::game
