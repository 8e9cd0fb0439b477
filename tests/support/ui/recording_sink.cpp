/*
 * Plays the script host for the window tests by turning each request into a line of text. A
 * function reference holds just a string, so running it means reading that string back, logging it
 * and then performing the action that a test registered under it. That is how a test makes a
 * command destroy its button or open a modal in the middle of a click.
 */
#include "support/ui/recording_sink.h"

#include "lua/helpers.h"

namespace kestrel::test {

script::LuaRef RecordingSink::function(std::string_view name) {
    const script::StackGuard guard(lua_.L);
    script::pushString(lua_.L, name);
    return {lua_, lua_.L, -1};
}

std::string RecordingSink::nameOf(const script::LuaRef& function) const {
    const script::StackGuard guard(lua_.L);
    function.push(lua_.L);
    return std::string(script::toStringView(lua_.L, -1));
}

// The line is logged first, so whatever the action causes comes after it in the log. A name
// without an action is just logged.
void RecordingSink::run(const std::string& road, const std::string& what) {
    log.push_back(road + " " + what);
    if (const auto action = actions.find(what); action != actions.end()) action->second();
}

void RecordingSink::deliver(const ui::Message* message, const script::LuaRef* command) {
    if (message) {
        messages.push_back(*message);
        log.push_back("message " + std::to_string(message->type) + " " + message->name);
    }
    if (command) run("command", nameOf(*command));
}

void RecordingSink::runInMain(const script::LuaRef& function) {
    run("runInMain", nameOf(function));
}

bool RecordingSink::call(const script::LuaRef& function) {
    run("call", nameOf(function));
    return true;
}

void RecordingSink::runString(std::string_view code) {
    run("runString", std::string(code));
}

std::string RecordingSink::userPref(const std::string& key, const std::string& fallback) {
    const auto pref = prefs.find(key);
    return pref == prefs.end() ? fallback : pref->second;
}

// An unknown name still calls `use`, with null.
void RecordingSink::withTable(const char* global, const std::function<void(const ui::Style*)>& use) {
    const auto table = tables.find(global);
    use(table == tables.end() ? nullptr : &table->second);
}

void RecordingSink::setGlobalString(const char* name, std::string_view value) {
    log.push_back("set " + std::string(name) + "=" + std::string(value));
}

}  // namespace kestrel::test
