#pragma once

#include "lua/core/universe.h"

/// The operators of the language in full, with conversions and metamethods. Any of them may run Lua code above the top.
/// An operand is taken by reference where an error can name the register that it is in.
namespace kestrel::lua {

/// Null when there is none. A value that is neither a table nor a full userdata has that of its type.
Table* metatableOf(const Universe& universe, Value value);

/// For a value that is neither a table nor a full userdata this is its type's metatable itself, whatever the event.
/// That is how strings get their methods, and why `1 + t` does not ask `t`.
Value metamethodOf(lua_State* L, Value value, Name event);

Value readIndexed(lua_State* L, const Value& container, Value key);
void writeIndexed(lua_State* L, const Value& container, Value key, Value value);

/// `event` is one of `kAdd` to `kPow`.
Value arithmetic(lua_State* L, Name event, const Value& left, const Value& right);
Value negate(lua_State* L, const Value& operand);

bool equals(lua_State* L, Value left, Value right);
bool lessThan(lua_State* L, Value left, Value right);
bool lessOrEqual(lua_State* L, Value left, Value right);

/// Joins the stack slots at the offsets `first` to `last` into the first of them, using up the others.
void concatenate(lua_State* L, std::ptrdiff_t first, std::ptrdiff_t last);

/// The entry after `key`, with a nil key after the last. Raises an error for a key that the table does not have.
Table::Entry nextEntry(lua_State* L, Table& table, Value key);

}  // namespace kestrel::lua
