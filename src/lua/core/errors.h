#pragma once

#include <string_view>

#include "lua/core/value.h"

namespace kestrel::lua {

/// Calls `lua_errorhook` if the error will leave the thread's outermost protected call, and throws. A runtime or
/// syntax error has its value on top. Ends the process when the thread is in no protected call.
[[noreturn]] void throwStatus(lua_State* L, int status);

/// Raises the value on top as a runtime error, after the error handler has had its say.
[[noreturn]] void raiseValue(lua_State* L);

/// Raises the message, behind the position when a Lua function is running.
[[noreturn]] void raiseError(lua_State* L, std::string_view message);

/// "attempt to `operation` ...", with the variable's name when `culprit` is a register of the running function.
[[noreturn]] void raiseTypeError(lua_State* L, const Value& culprit, const char* operation);

[[noreturn]] void raiseOrderError(lua_State* L, Value left, Value right);

const char* typeName(int type);

}  // namespace kestrel::lua
