#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lua/lua_state.h"
#include "ui/map_style.h"
#include "ui/message.h"
#include "ui/script_sink.h"

namespace kestrel::test {

/// Runs no Lua: it writes down what it is asked. Its "functions" are references to their own names.
class RecordingSink : public ui::ScriptSink {
public:
    script::LuaRef function(std::string_view name);

    void deliver(const ui::Message* message, const script::LuaRef* command) override;
    void runInMain(const script::LuaRef& function) override;
    bool call(const script::LuaRef& function) override;
    void runString(std::string_view code) override;
    std::string userPref(const std::string& key, const std::string& fallback) override;
    void withTable(const char* global, const std::function<void(const ui::Style*)>& use) override;
    void setGlobalString(const char* name, std::string_view value) override;

    /// In order: "message TYPE NAME", "command F", "runInMain F", "call F", "runString CODE" and "set NAME=VALUE".
    std::vector<std::string> log;
    /// Every delivered message, also those that came with a command.
    std::vector<ui::Message> messages;

    /// What running the function of that name, or exactly that code, does.
    std::map<std::string, std::function<void()>> actions;
    std::map<std::string, std::string> prefs;
    std::map<std::string, ui::MapStyle> tables;

private:
    std::string nameOf(const script::LuaRef& function) const;
    void run(const std::string& road, const std::string& what);

    script::LuaState lua_;
};

}  // namespace kestrel::test
