#include <algorithm>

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
    for (Table::Entry entry = nextEntry(L, table, {}); !entry.key.isNil(); entry = nextEntry(L, table, L->pop())) {
        // The visitor may drop the key, which the walk still needs.
        L->push(entry.key);
        if (const Value found = callValue(L, visit, entry.key, entry.value); !found.isNil()) return results(L, found);
    }
    return 0;
}

int forEachElement(lua_State* L) {
    Table& list = tableArgument(L, 1);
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

int insert(lua_State* L) {
    Table& list = tableArgument(L, 1);
    const bool appends = lua_gettop(L) == 2;
    const int end = saturatingAdd(listSize(L, list), 1);
    const int position = appends ? end : luaL_checkint(L, 2);
    setListSize(L, list, std::max(end, position));
    for (int index = end; index > position; --index) list.setIndex(L, index, list.getIndex(index - 1));
    list.setIndex(L, position, valueAt(L, appends ? 2 : 3));
    return 0;
}

int remove(lua_State* L) {
    Table& list = tableArgument(L, 1);
    const int size = listSize(L, list);
    const int position = luaL_optint(L, 2, size);
    if (size == 0) return 0;
    setListSize(L, list, size - 1);
    L->push(list.getIndex(position));
    for (int index = position; index < size; ++index) list.setIndex(L, index, list.getIndex(index + 1));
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
