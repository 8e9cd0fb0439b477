#pragma once

struct lua_State;

namespace kestrel::lua {

/// Runs the Lua function of the current frame until a frame returns to the host or the thread is suspended.
void interpret(lua_State* L);

/// Runs the frame's current instruction with every conversion, metamethod and error, which the interpreter's short
/// cuts leave out. Returns how many steps to skip, or to go back.
int executeInFull(lua_State* L);

}  // namespace kestrel::lua
