/*
 * Keeps the sizes of lists and hands out references on top of them. A size is looked for in the
 * list's own size field, then in a table of recorded sizes in the registry, and is counted only
 * when neither has one. `luaL_ref` uses freed slots first and grows the list through the same
 * sizes.
 */
#include "lua/api/list_sizes.h"

#include <algorithm>

#include "base/numbers.h"
#include "lua/api/indices.h"
#include "lua/auxiliary.h"
#include "lua/core/numbers.h"

namespace kestrel::lua {
namespace {

// The slots below the first reference
constexpr int kFreeListSlot = 1;
// In the registry this slot holds the recorded sizes, so references start at 3 in every table.
constexpr int kSizesSlot = 2;

/// Negative for a value that is no size.
int sizeIn(Value value) {
    if (value.isNumber()) return saturate(value.asNumber());
    return saturate(toNumber(value).value_or(-1));
}

// Made on first use. Its weak keys let a list be collected although its size is recorded.
Table& recordedSizes(lua_State* L) {
    Table& registry = *L->universe.registry;
    if (const Value sizes = registry.getIndex(kSizesSlot); sizes.isTable()) return *sizes.asTable();
    Table* sizes = createWeakKeyedTable(L);
    registry.setIndex(L, kSizesSlot, sizes);
    return *sizes;
}

}  // namespace

Table* createWeakKeyedTable(lua_State* L) {
    Table* table = Table::create(L);
    table->set(L, L->universe.name(Name::kMode), L->universe.intern("k"));
    // The mode is an entry of the table itself, so it needs no second table as metatable.
    table->metatable = table;
    return table;
}

int listSize(lua_State* L, Table& list) {
    Value* place = nullptr;
    return listSize(L, list, place);
}

int listSize(lua_State* L, Table& list, Value*& place) {
    place = list.findString(L->universe.name(Name::kSize));
    // A negative or non-numeric entry counts as none, and the search goes on.
    if (const int own = place ? sizeIn(*place) : -1; own >= 0) return own;
    place = recordedSizes(L).find(&list);
    if (const int recorded = place ? sizeIn(*place) : -1; recorded >= 0) return recorded;
    place = nullptr;
    int counted = 0;
    while (!list.getIndex(counted + 1).isNil()) ++counted;
    // Stops at the first nil: with values at 1, 2 and 4 the size is 2.
    return counted;
}

void setListSize(lua_State* L, Table& list, int size) {
    Value* own = list.findString(L->universe.name(Name::kSize));
    (own && sizeIn(*own) >= 0 ? *own : recordedSizes(L).slot(L, &list)) = Value::number(size);
}

void setListSize(lua_State* L, Table& list, Value* place, int size) {
    if (!place) return setListSize(L, list, size);
    *place = Value::number(size);
}

}  // namespace kestrel::lua

using namespace kestrel::lua;

int luaL_getn(lua_State* L, int index) {
    return listSize(L, tableAt(L, index));
}

void luaL_setn(lua_State* L, int index, int size) {
    setListSize(L, tableAt(L, index), size);
}

// A free slot holds the number of the next free one.
int luaL_ref(lua_State* L, int index) {
    // Found before the value is popped, since a negative index counts from the top with the value
    // still there.
    Table& table = tableAt(L, index);
    const Value value = L->pop();
    if (value.isNil()) return LUA_REFNIL;

    int reference = sizeIn(table.getIndex(kFreeListSlot));
    if (reference > 0) {
        table.setIndex(L, kFreeListSlot, table.getIndex(reference));
    } else {
        // In an empty table this gives max(0, 2) + 1 = 3.
        reference = std::max(listSize(L, table), kSizesSlot) + 1;
        setListSize(L, table, reference);
    }
    table.setIndex(L, reference, value);
    return reference;
}

void luaL_unref(lua_State* L, int index, int reference) {
    if (reference < 0) return;
    Table& table = tableAt(L, index);
    // The old head goes into the freed slot before the head is overwritten. Freeing 3 and then 4
    // leaves 0 in slot 3, 3 in slot 4 and 4 as head, so the next references are 4, then 3.
    table.setIndex(L, reference, Value::number(std::max(0, sizeIn(table.getIndex(kFreeListSlot)))));
    table.setIndex(L, kFreeListSlot, Value::number(reference));
}
