#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrel::script {
class LuaRef;
}

namespace kestrel::ui {

class Style;
struct Message;

/// The window system's road into the scripts. Script errors are logged, never thrown. Any call that runs Lua may
/// create and destroy windows and modals.
class ScriptSink {
public:
    virtual ~ScriptSink() = default;

    /// A message that no window consumed (`command` is null), or the command of a button.
    virtual void deliver(const Message* message, const script::LuaRef* command) = 0;
    virtual void runInMain(const script::LuaRef& function) = 0;
    /// A protected call outside the Main coroutine; false when it failed.
    virtual bool call(const script::LuaRef& function) = 0;
    virtual void runString(std::string_view code) = 0;
    virtual std::string userPref(const std::string& key, const std::string& fallback) = 0;
    /// Hands `use` the global table of that name, or null when there is none.
    virtual void withTable(const char* global, const std::function<void(const Style*)>& use) = 0;
    virtual void setGlobalString(const char* name, std::string_view value) = 0;
};

}  // namespace kestrel::ui
