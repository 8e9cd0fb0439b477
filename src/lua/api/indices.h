#pragma once

#include "lua/core/collector.h"

/// The indices of the interface, as the running native or the host sees the stack.
namespace kestrel::lua {

/// Null for the registry, the globals and an index that names nothing.
inline Value* slotAt(lua_State* L, int index) {
    Value* base = L->frame->base;
    if (index > 0) return index <= L->top - base ? base + index - 1 : nullptr;
    if (index > LUA_REGISTRYINDEX) return index < 0 && -index <= L->top - base ? L->top + index : nullptr;

    Function* function = L->frame->function;
    const int upvalue = LUA_GLOBALSINDEX - index - 1;
    if (upvalue < 0 || !function || function->isClosure()) return nullptr;
    const std::span<Value> upvalues = function->asNative()->upvalues();
    return upvalue < std::ssize(upvalues) ? &upvalues[upvalue] : nullptr;
}

inline bool namesValue(lua_State* L, int index) {
    return slotAt(L, index) || index == LUA_REGISTRYINDEX || index == LUA_GLOBALSINDEX;
}

/// Nil for an index that names nothing.
inline Value valueAt(lua_State* L, int index) {
    if (const Value* slot = slotAt(L, index)) return *slot;
    if (index == LUA_REGISTRYINDEX) return L->universe.registry;
    return index == LUA_GLOBALSINDEX ? Value(L->globals) : Value();
}

/// Pushes an object just made, and gives the collector its chance.
inline void pushNew(lua_State* L, Value object) {
    L->push(object);
    collectIfDue(L);
}

/// Raises the index error for any other value.
Table& tableAt(lua_State* L, int index);

}  // namespace kestrel::lua
