/*
 * Implements the `table` library on lists whose size is read and written through `listSize` and
 * `setListSize`. Insertion and removal update the size, shift the elements between the position
 * and the end, and then fill or clear the slot left over. A shift over a range much longer than
 * the table visits only the indices that hold values. The visiting functions call back into Lua
 * and stop at the first result that is not nil.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "base/numbers.h"
#include "lua/api/list_sizes.h"
#include "lua/core/calls.h"
#include "lua/core/operators.h"
#include "lua/core/text_builder.h"
#include "lua/libraries.h"
#include "lua/library/arguments.h"

namespace kestrel::lua {
namespace {

int concatenateList(lua_State* L) {
    const std::string_view separator = lua_isnoneornil(L, 2) ? "" : stringArgument(L, 2);
    const int first = luaL_optint(L, 3, 1);
    Table& list = tableArgument(L, 1);
    const int last = lua_isnoneornil(L, 4) ? listSize(L, list) : luaL_checkint(L, 4);
    TextBuilder text(L);
    // The 64-bit index can step past a `last` of the largest int without overflow.
    for (std::int64_t index = first; index <= last; ++index) {
        if (index > first) text.append(separator);
        if (!text.appendValue(list.getIndex(index))) luaL_argerror(L, 1, "table contains non-strings");
    }
    text.push();
    return 1;
}

int forEachPair(lua_State* L) {
    Table& table = tableArgument(L, 1);
    const Value visit = functionArgument(L, 2);
    // Each step pops the key pushed in the body, so the call in between must leave the stack
    // balanced.
    for (Table::Entry entry = nextEntry(L, table, {}); !entry.key.isNil(); entry = nextEntry(L, table, L->pop())) {
        // The visitor may drop the key, which the walk still needs.
        L->push(entry.key);
        if (const Value found = callValue(L, visit, entry.key, entry.value); !found.isNil()) return results(L, found);
    }
    return 0;
}

int forEachElement(lua_State* L) {
    Table& list = tableArgument(L, 1);
    // Read once: elements added during the visits are not reached, but each element is fetched
    // only when its turn comes.
    const int size = listSize(L, list);
    const Value visit = functionArgument(L, 2);
    for (int done = 0; done < size; ++done) {
        const Value found = callValue(L, visit, Value::number(done + 1), list.getIndex(done + 1));
        if (!found.isNil()) return results(L, found);
    }
    return 0;
}

int getSize(lua_State* L) {
    return results(L, Value::number(listSize(L, tableArgument(L, 1))));
}

int setSize(lua_State* L) {
    Table& list = tableArgument(L, 1);
    setListSize(L, list, luaL_checkint(L, 2));
    return 0;
}

// A shift walks every index of its range, which a far-off position or a size from `setn` can make billions long. A
// range much longer than the table is shifted through the indices that hold values: the values come out the same.
constexpr std::int64_t kLongestWalkedShift = std::int64_t{1} << 16;

bool isWalked(const Table& list, std::int64_t from, std::int64_t to) {
    const auto slots = static_cast<std::int64_t>(list.array().size() + list.nodes().size());
    // A range with `to` below `from` counts as walked, and the loops of both shifts then do
    // nothing.
    return to - from <= std::max(kLongestWalkedShift, slots);
}

/// The indices in [from, to] that hold a value, in ascending order.
std::vector<std::int64_t> heldIndices(const Table& list, std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> held;
    const std::span<Value> array = list.array();
    const std::int64_t arrayEnd = std::min(to, static_cast<std::int64_t>(array.size()));
    for (std::int64_t index = std::max<std::int64_t>(from, 1); index <= arrayEnd; ++index) {
        if (!array[index - 1].isNil()) held.push_back(index);
    }
    for (const Table::Node& node : list.nodes()) {
        if (node.value.isNil() || !node.key.isNumber()) continue;
        const double key = node.key.asNumber();
        // The range is tested before the cast, since converting a double too large for the integer
        // is undefined. A key such as 2.5 is no list index.
        if (key >= from && key <= to && key == std::floor(key)) held.push_back(static_cast<std::int64_t>(key));
    }
    // Nodes come in no useful order, and the shifts compare neighbours to see whether a slot is
    // refilled.
    std::ranges::sort(held);
    return held;
}

/// What `t[i] = t[i - 1]` does for each i from `to` down to `from + 1`.
void shiftUp(lua_State* L, Table& list, std::int64_t from, std::int64_t to) {
    if (isWalked(list, from, to)) {
        for (std::int64_t index = to; index > from; --index) list.setIndex(L, index, list.getIndex(index - 1));
        return;
    }
    const std::vector<std::int64_t> held = heldIndices(list, from, to);
    // Goes from the top down so that each value is read before its slot is overwritten. With 5, 6
    // and 9 held in the range 5 to 10, 9 moves to 10 and is cleared, 6 moves to 7, and 5 moves to
    // 6, which therefore needs no clearing.
    for (auto at = held.rbegin(); at != held.rend(); ++at) {
        const std::int64_t index = *at;
        if (index < to) list.setIndex(L, index + 1, list.getIndex(index));
        const bool refilled = std::next(at) != held.rend() && *std::next(at) == index - 1;
        if (index > from && !refilled) list.setIndex(L, index, Value());
    }
}

/// What `t[i] = t[i + 1]` does for each i from `from` up to `to - 1`.
void shiftDown(lua_State* L, Table& list, std::int64_t from, std::int64_t to) {
    if (isWalked(list, from, to)) {
        for (std::int64_t index = from; index < to; ++index) list.setIndex(L, index, list.getIndex(index + 1));
        return;
    }
    const std::vector<std::int64_t> held = heldIndices(list, from, to);
    // The mirror image, from the bottom up: with the same indices and range, 5 is overwritten by
    // 6, 6 is cleared, and 9 moves to 8 and is cleared.
    for (auto at = held.begin(); at != held.end(); ++at) {
        const std::int64_t index = *at;
        if (index > from) list.setIndex(L, index - 1, list.getIndex(index));
        const bool refilled = std::next(at) != held.end() && *std::next(at) == index + 1;
        if (index < to && !refilled) list.setIndex(L, index, Value());
    }
}

int insert(lua_State* L) {
    Table& list = tableArgument(L, 1);
    const bool appends = lua_gettop(L) == 2;
    Value* sizePlace = nullptr;
    // Saturates so that a size of the largest int does not overflow.
    const int end = saturatingAdd(listSize(L, list, sizePlace), 1);
    const int position = appends ? end : luaL_checkint(L, 2);
    // A position past the end stretches the list: with size 3 and position 7 the size becomes 7,
    // and nothing is shifted.
    setListSize(L, list, sizePlace, std::max(end, position));
    shiftUp(L, list, position, end);
    list.setIndex(L, position, valueAt(L, appends ? 2 : 3));
    return 0;
}

int remove(lua_State* L) {
    Table& list = tableArgument(L, 1);
    const int size = listSize(L, list);
    // Read before the test for an empty list, so a bad position is an error there too.
    const int position = luaL_optint(L, 2, size);
    if (size == 0) return 0;
    setListSize(L, list, size - 1);
    // Must come before the shift, which overwrites this slot; the pushed value is also the result.
    L->push(list.getIndex(position));
    shiftDown(L, list, position, size);
    // The shift copies the last element down but leaves it in place: removing the first of a, b, c
    // gives b, c, c until this line.
    list.setIndex(L, size, Value());
    return 1;
}

constexpr luaL_reg kFunctions[] = {{"concat", concatenateList}, {"foreach", forEachPair}, {"foreachi", forEachElement},
                                   {"getn", getSize},           {"setn", setSize},        {"sort", sortList},
                                   {"insert", insert},          {"remove", remove},       {nullptr, nullptr}};

}  // namespace
}  // namespace kestrel::lua

int luaopen_table(lua_State* L) {
    luaL_openlib(L, "table", kestrel::lua::kFunctions, 0);
    return 1;
}
