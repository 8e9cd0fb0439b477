#pragma once

struct lua_State;

/// What the registrars of `natives.h` keep in files of their own.
namespace kestrel::script {

struct ScriptContext;

/// For `registerWindowNatives`.
void registerWindowStateNatives(lua_State* L, ScriptContext& context);
void registerTransitionNative(lua_State* L, ScriptContext& context);

/// For `registerUserNatives`.
void registerSaveNatives(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script
