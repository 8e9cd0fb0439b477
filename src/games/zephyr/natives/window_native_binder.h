#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/native.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

struct lua_State;

namespace kestrel::games::zephyr {

/// Installs natives that serve one window, and removes them when the window goes. A native finds its window by
/// `NativeCall::boundId`. When two windows bind one name, the later one owns the global: an earlier window's end
/// leaves it alone, and the owner's end sets it to nil. A member of the window; not copyable.
class WindowNativeBinder {
public:
    explicit WindowNativeBinder(script::ScriptContext& context);
    ~WindowNativeBinder();
    WindowNativeBinder(const WindowNativeBinder&) = delete;
    WindowNativeBinder& operator=(const WindowNativeBinder&) = delete;

    void bind(const script::Native& native, unsigned windowId);
    /// Removes the globals that this binder still owns. Never throws.
    void unbindAll() noexcept;

    const std::vector<std::string>& boundNames() const { return names_; }

private:
    script::ScriptContext& context_;
    lua_State* lua_;
    /// In the order bound; a name bound twice is here twice.
    std::vector<std::string> names_;
};

/// The window that a bound native serves, when it is still there and of class `T`.
template <class T>
T* boundWindow(const script::NativeCall& call) {
    return dynamic_cast<T*>(call.context().windows.findWindow(call.boundId()));
}

}  // namespace kestrel::games::zephyr
