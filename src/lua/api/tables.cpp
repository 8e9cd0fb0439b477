/*
 * Reads and writes tables, metatables and environments with operands taken from the top of the
 * stack. The raw forms go through `tableAt`, which raises an error for anything but a table, while
 * the plain get and set hand any value to `readIndexed` and `writeIndexed`. Each index is resolved
 * before the operands are popped, so a negative index counts them too.
 */
#include "lua/api/indices.h"
#include "lua/core/errors.h"
#include "lua/core/operators.h"

using namespace kestrel::lua;

Table& kestrel::lua::tableAt(lua_State* L, int index) {
    const Value value = valueAt(L, index);
    if (!value.isTable()) raiseTypeError(L, value, "index");
    return *value.asTable();
}

void lua_newtable(lua_State* L) {
    pushNew(L, Table::create(L));
}

void lua_gettable(lua_State* L, int index) {
    const Value value = readIndexed(L, valueAt(L, index), L->top[-1]);
    L->top[-1] = value;
}

void lua_rawget(lua_State* L, int index) {
    L->top[-1] = tableAt(L, index).get(L->top[-1]);
}

void lua_rawgeti(lua_State* L, int index, int key) {
    L->push(tableAt(L, index).getIndex(key));
}

void lua_settable(lua_State* L, int index) {
    // Key and value stay on the stack until the store has finished, and are popped only then.
    writeIndexed(L, valueAt(L, index), L->top[-2], L->top[-1]);
    L->top -= 2;
}

void lua_rawset(lua_State* L, int index) {
    tableAt(L, index).set(L, L->top[-2], L->top[-1]);
    L->top -= 2;
}

void lua_rawseti(lua_State* L, int index, int key) {
    tableAt(L, index).setIndex(L, key, L->top[-1]);
    L->pop();
}

int lua_next(lua_State* L, int index) {
    const Table::Entry entry = nextEntry(L, tableAt(L, index), L->top[-1]);
    L->pop();
    // A nil key marks the end of the traversal: the old key is gone by now and nothing takes its
    // place.
    if (entry.key.isNil()) return 0;
    L->push(entry.key);
    L->push(entry.value);
    return 1;
}

int lua_getmetatable(lua_State* L, int index) {
    Table* metatable = metatableOf(L->universe, valueAt(L, index));
    if (!metatable) return 0;
    L->push(metatable);
    return 1;
}

int lua_setmetatable(lua_State* L, int index) {
    const Value owner = valueAt(L, index);
    const Value given = L->pop();
    // Anything but a table, nil included, clears the metatable.
    Table* metatable = given.isTable() ? given.asTable() : nullptr;
    if (owner.isTable()) owner.asTable()->metatable = metatable;
    if (owner.isUserdata()) owner.asUserdata()->metatable = metatable;
    return owner.isTable() || owner.isUserdata();
}

void lua_setdefaultmetatable(lua_State* L, int type) {
    const Value given = L->pop();
    if (given.isTable() && type >= 0 && type < Universe::kTypeCount) L->universe.typeMetatables[type] = given.asTable();
}

void lua_getfenv(lua_State* L, int index) {
    const Closure* closure = closureOf(valueAt(L, index));
    L->push(closure ? closure->environment : L->globals);
}

int lua_setfenv(lua_State* L, int index) {
    Closure* closure = closureOf(valueAt(L, index));
    // Popped before the checks, so the stack shrinks by one even when 0 is returned.
    const Value given = L->pop();
    if (!closure || !given.isTable()) return 0;
    closure->environment = given.asTable();
    return 1;
}
