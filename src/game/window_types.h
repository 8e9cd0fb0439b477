#pragma once

#include <memory>
#include <string>

#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::script {

/// Registers a game's window type that is constructed from the window manager and copies of `arguments`. Pass the
/// context as `std::ref(context)`.
template <class Window, class... Arguments>
void registerWindowType(ScriptContext& context, const std::string& name, Arguments... arguments) {
    context.windows.registerWindowType(
        name, [=](ui::WindowManager& manager) { return std::make_unique<Window>(manager, arguments...); });
}

}  // namespace kestrel::script
