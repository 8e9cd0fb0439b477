/*
 * Holds Lua values for C++ as a registry-style reference plus a type code, so they outlive the
 * stack slot they came from. Each read pushes the value onto the owner's main thread, runs a small
 * reader on it and lets a guard restore the stack. Reads of nil or of a non-table return early,
 * because an empty reference has no owner to reach a thread through. Writes push table, key and
 * value, and `storeEntry` takes all three off again.
 */
#include "script/lua_value.h"

#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "lua/lua_state.h"
#include "script/lua_style.h"
#include "script/stack_access.h"

namespace kestrel::script {
namespace {

/// What `read` makes of the main thread with the value on top. It may leave more there.
template <typename Read>
auto readTop(const LuaRef& value, const Read& read) {
    // The owner is dereferenced unchecked, so callers must rule out nil first.
    lua_State* L = value.owner()->L;
    const StackGuard guard(L);
    value.push(L);
    // The result is complete before the guard restores the stack, so a reference can still be
    // taken from the top slot.
    return read(L);
}

/// The value that `pushField` leaves above the table.
template <typename PushField>
LuaValue fieldOf(const LuaRef& table, const PushField& pushField) {
    return readTop(table, [&](lua_State* L) {
        pushField(L);
        return LuaValue(*table.owner(), L, -1);
    });
}

}  // namespace

// clang-format off
void pushValue(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
void pushValue(lua_State* L, bool value) { lua_pushboolean(L, value); }
void pushValue(lua_State* L, double value) { lua_pushnumber(L, value); }
void pushValue(lua_State* L, std::string_view text) { pushString(L, text); }
// Without this overload a string literal would be pushed as a boolean: the built-in conversion
// from pointer to bool beats the one to `std::string_view`.
void pushValue(lua_State* L, const char* text) { lua_pushstring(L, text); }
void pushValue(lua_State* L, const LuaRef& value) { value.push(L); }
void pushValue(lua_State* L, const LuaValue& value) { value.push(L); }

bool LuaValue::isNil() const { return type_ == LUA_TNIL; }
bool LuaValue::isTable() const { return type_ == LUA_TTABLE; }
bool LuaValue::isFunction() const { return type_ == LUA_TFUNCTION; }
bool LuaValue::isString() const { return type_ == LUA_TSTRING; }
// clang-format on

LuaValue::LuaValue(LuaState& state, lua_State* L, int index) {
    // The type stays 0, which is LUA_TNIL, so LUA_TNONE never gets into `type_`.
    if (lua_isnoneornil(L, index)) return;
    ref_ = LuaRef(state, L, index);
    type_ = lua_type(L, index);
}

LuaValue LuaValue::newTable(LuaState& state) {
    const StackGuard guard(state.L);
    lua_newtable(state.L);
    return {state, state.L, -1};
}

bool LuaValue::isTrue() const {
    return !isNil() && readTop(ref_, [](lua_State* L) { return lua_toboolean(L, -1) != 0; });
}

std::optional<double> LuaValue::number() const {
    if (isNil()) return std::nullopt;
    return readTop(ref_, [](lua_State* L) { return toNumber(L, -1); });
}

std::optional<std::string> LuaValue::string() const {
    if (isNil()) return std::nullopt;
    return readTop(ref_, [](lua_State* L) { return toText(L, -1); });
}

LuaValue LuaValue::operator[](std::string_view key) const {
    if (!isTable()) return {};
    return fieldOf(ref_, [&](lua_State* L) { safeGetField(L, -1, key); });
}

LuaValue LuaValue::operator[](int index) const {
    if (!isTable()) return {};
    return fieldOf(ref_, [&](lua_State* L) { safeGetIndex(L, -1, index); });
}

LuaValue LuaValue::raw(std::string_view key) const {
    if (!isTable()) return {};
    return fieldOf(ref_, [&](lua_State* L) {
        pushString(L, key);
        // The key now lies above the table, hence -2; the call replaces the key with the field.
        lua_rawget(L, -2);
    });
}

LuaValue LuaValue::raw(int index) const {
    if (!isTable()) return {};
    return fieldOf(ref_, [&](lua_State* L) { lua_rawgeti(L, -1, index); });
}

int LuaValue::size() const {
    if (!isTable()) return 0;
    return readTop(ref_, [](lua_State* L) { return luaL_getn(L, lua_gettop(L)); });
}

void LuaValue::setSize(int size) const {
    if (isTable()) readTop(ref_, [&](lua_State* L) { luaL_setn(L, lua_gettop(L), size); });
}

void LuaValue::forEach(const std::function<void(const LuaValue& key, const LuaValue& value)>& visit) const {
    if (!isTable()) return;
    LuaState& state = *ref_.owner();
    readTop(ref_, [&](lua_State* L) {
        // `lua_next` takes the key and pushes the next key and value. The pop drops only the
        // value, since the key must stay for the next step. The visitor reads through pushed
        // copies, so turning a numeric key into text cannot disturb the traversal.
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) visit({state, L, -2}, {state, L, -1});
    });
}

void LuaValue::withStyle(const std::function<void(const ui::Style&)>& use) const {
    if (!isTable()) return;
    // The style is a temporary over a stack slot, so `use` must not keep the reference.
    readTop(ref_, [&](lua_State* L) { use(LuaStyle(L, -1, ref_.owner(), LuaStyle::Fallback::kNone)); });
}

LuaRef LuaValue::ref() const {
    if (isNil()) return {};
    return readTop(ref_, [&](lua_State* L) { return LuaRef(*ref_.owner(), L, -1); });
}

// Needs a value that is not nil. No guard restores the stack here, so `storeEntry` has to follow.
lua_State* LuaValue::pushSelf() const {
    lua_State* L = ref_.owner()->L;
    ref_.push(L);
    return L;
}

void LuaValue::storeEntry(lua_State* L) {
    // Nil and NaN cannot be keys, and to try one would raise an error.
    const bool isKey = !lua_isnil(L, -2) && lua_rawequal(L, -2, -2);
    if (isKey) lua_rawset(L, -3);
    // `lua_rawset` has taken key and value, leaving the table; a refused key leaves all three.
    lua_pop(L, isKey ? 1 : 3);
}

}  // namespace kestrel::script
