/*
 * Reads a native's arguments from the calling thread's stack. Conversions give an optional, and an
 * empty one is reported and replaced by a default. Reports pass through the context's set of keys,
 * so a script that repeats a mistake in every frame does not flood the log.
 */
#include "base/numbers.h"
#include "lua/lua.h"
#include "script/native.h"
#include "script/stack_access.h"

namespace kestrel::script {
namespace {

template <typename Value>
Value orReport(std::optional<Value> value, const NativeCall& call, int position, std::string_view expected) {
    if (value) return std::move(*value);
    call.reportArgMismatch(position, expected);
    // The default is the value-initialised type: 0, false or empty text.
    return Value();
}

}  // namespace

int NativeCall::argumentCount() const {
    return lua_gettop(thread_);
}

bool NativeCall::has(int position) const {
    return !lua_isnoneornil(thread_, position);
}

std::string NativeCall::typeName(int position) const {
    return lua_typename(thread_, lua_type(thread_, position));
}

double NativeCall::number(int position) const {
    return orReport(toNumber(thread_, position), *this, position, "number");
}

int NativeCall::integer(int position) const {
    return saturate(number(position));
}

std::string NativeCall::string(int position) const {
    // The check comes first because an omitted argument is legitimate here; only a present value
    // that does not convert is reported.
    return has(position) ? orReport(toText(thread_, position), *this, position, "string") : std::string();
}

bool NativeCall::boolean(int position) const {
    return has(position) && orReport(toFlag(thread_, position), *this, position, "boolean");
}

LuaValue NativeCall::table(int position) const {
    if (lua_istable(thread_, position)) return value(position);
    reportArgMismatch(position, "table");
    return {};
}

LuaRef NativeCall::functionOrTable(int position) const {
    if (lua_isfunction(thread_, position) || lua_istable(thread_, position)) return {context_.lua, thread_, position};
    reportArgMismatch(position, "function or table");
    return {};
}

LuaValue NativeCall::value(int position) const {
    return {context_.lua, thread_, position};
}

void NativeCall::reportArgMismatch(int position, std::string_view expected) const {
    const std::string native(name_);
    const std::string actual = typeName(position);
    // The key leaves out the expected type. Repeated calls of `Floor(nil)` share "Floor#1#nil" and
    // log once, while `Floor({})` has the key "Floor#1#table" and logs separately.
    if (!context_.onceKeys.first(format("%s#%d#%s", native.c_str(), position, actual.c_str()))) return;
    context_.log.log(format("[lua-arg] %s arg %d: expected %s, got %s (%s)", native.c_str(), position,
                            std::string(expected).c_str(), actual.c_str(), callerLocation(thread_).c_str()));
}

std::string callerLocation(lua_State* L) {
    lua_Debug caller;
    // Level 0 is the native itself and level 1 its caller. A caller written in C has no current
    // line, and a call straight from C++ may have no level 1; both give "?".
    if (!lua_getstack(L, 1, &caller) || !lua_getinfo(L, "Sl", &caller) || caller.currentline <= 0) return "?";
    return format("%s:%d", caller.short_src, caller.currentline);
}

}  // namespace kestrel::script
