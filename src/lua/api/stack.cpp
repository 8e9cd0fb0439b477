/*
 * Counts, moves and drops the values of the running frame, which lie between its base and `top`.
 * Indices are resolved before `top` moves, so a negative one counts from the top the caller saw.
 * Removing and inserting shift the values above the slot by one.
 */
#include <algorithm>

#include "lua/api/indices.h"

using namespace kestrel::lua;

int lua_gettop(lua_State* L) {
    return static_cast<int>(L->top - L->frame->base);
}

void lua_settop(lua_State* L, int index) {
    // With five values, -2 gives 5 - 2 + 1 = 4 and so drops one; the floor of 0 stops at the base.
    const int count = index >= 0 ? index : std::max(0, lua_gettop(L) + index + 1);
    L->setTop(L->offsetOf(L->frame->base) + count);
}

void lua_pushvalue(lua_State* L, int index) {
    L->push(valueAt(L, index));
}

void lua_remove(lua_State* L, int index) {
    Value* slot = slotAt(L, index);
    L->top = std::copy(slot + 1, L->top, slot);
}

void lua_insert(lua_State* L, int index) {
    Value* slot = slotAt(L, index);
    const Value moved = L->top[-1];
    std::copy_backward(slot, L->top - 1, L->top);
    *slot = moved;
}

void lua_replace(lua_State* L, int index) {
    Value* slot = slotAt(L, index);
    const Value value = L->pop();
    if (slot) *slot = value;
    if (index == LUA_GLOBALSINDEX && value.isTable()) L->globals = value.asTable();
    if (index == LUA_REGISTRYINDEX && value.isTable()) L->universe.registry = value.asTable();
}

int lua_checkstack(lua_State* L, int extra) {
    // Subtracting from the limit keeps a huge `extra` from overflowing a sum.
    if (extra > LUA_MAXCSTACK - lua_gettop(L)) return 0;
    L->reserve(extra);
    return 1;
}

void lua_xmove(lua_State* from, lua_State* to, int count) {
    if (from == to) return;
    to->reserve(count);
    from->top -= count;
    to->top = std::copy_n(from->top, count, to->top);
}
