/*
 * Turns script values into log lines for two natives, with one shared helper, `valueText`, that
 * gives a printable form for a value of whatever type.
 */
#include "lua/lua.h"
#include "script/native.h"
#include "script/natives/natives.h"

namespace kestrel::script {
namespace {

int nativeAlert(NativeCall& call) {
    std::string text = call.argumentCount() > 0 ? valueText(call.lua(), 1) : std::string();
    // For text that is empty or all line breaks the search gives npos, and npos + 1 wraps to 0, so
    // the erase empties the string instead of failing.
    text.erase(text.find_last_not_of("\r\n") + 1);
    call.context().log.log("[lua-error] " + text);
    return 0;
}

int nativeDebugOut(NativeCall& call) {
    std::string line = "[debug]";
    // Lua positions start at 1, and a nil argument inside the count is printed as "nil", so later
    // values keep their place.
    for (int position = 1; position <= call.argumentCount(); ++position) line += ' ' + valueText(call.lua(), position);
    call.context().log.log(line);
    return 0;
}

constexpr Native kLogNatives[] = {{"_ALERT", nativeAlert}, {"DebugOut", nativeDebugOut}};

}  // namespace

std::string valueText(lua_State* L, int index) {
    if (lua_isnil(L, index)) return "nil";
    if (lua_isboolean(L, index)) return lua_toboolean(L, index) ? "true" : "false";
    if (std::optional<std::string> text = toText(L, index)) return std::move(*text);
    return format("<%s>", lua_typename(L, lua_type(L, index)));
}

void registerLogNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kLogNatives);
}

}  // namespace kestrel::script
