#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lua/lua_ref.h"

namespace kestrel::ui {
class Style;
}

namespace kestrel::script {

class LuaValue;

/// Pushes a C++ value as the Lua value that it stands for. Text keeps its zero bytes.
void pushValue(lua_State* L, std::nullptr_t);
void pushValue(lua_State* L, bool value);
void pushValue(lua_State* L, double value);
void pushValue(lua_State* L, std::string_view text);
void pushValue(lua_State* L, const char* text);
void pushValue(lua_State* L, const LuaRef& value);
void pushValue(lua_State* L, const LuaValue& value);
template <std::integral T>
void pushValue(lua_State* L, T value) {
    pushValue(L, static_cast<double>(value));
}

/// Any Lua value, held from C++ without the stack. Reading never raises an error and never runs out of table:
/// whatever is not there is nil, and so is every field of what is not a table.
///
///     const double stock = context.global("Player")["factories"][name]["production"].number().value_or(0);
///
/// Like a `LuaRef`, it must be gone before its state closes.
class LuaValue {
public:
    /// Nil.
    LuaValue() = default;
    /// The value at `index` of `L`, which is any thread of `state`. An absent argument is nil.
    LuaValue(LuaState& state, lua_State* L, int index);

    static LuaValue newTable(LuaState& state);

    /// One of the LUA_T codes.
    int type() const { return type_; }
    bool isNil() const;
    bool isTable() const;
    bool isFunction() const;
    /// Of type string; `string` also takes a number.
    bool isString() const;
    /// As a Lua condition: all but nil and false.
    bool isTrue() const;

    std::optional<double> number() const;
    std::optional<std::string> string() const;
    /// Empty for all but a string, so also for a number.
    std::string stringOrEmpty() const { return isString() ? string().value_or("") : ""; }

    /// Indexes as a script would. An error in a metamethod gives nil.
    LuaValue operator[](std::string_view key) const;
    LuaValue operator[](int index) const;
    /// Indexes without metamethods.
    LuaValue raw(std::string_view key) const;
    LuaValue raw(int index) const;
    /// As `table.getn`.
    int size() const;

    /// Visits a table's entries in the order of `next`. The visitor must not add keys to it.
    void forEach(const std::function<void(const LuaValue& key, const LuaValue& value)>& visit) const;
    /// Lends a table out as a style that does not fall back on the default style. Does nothing for other values.
    void withStyle(const std::function<void(const ui::Style&)>& use) const;

    /// Sets a table's entry without metamethods; takes whatever `pushValue` takes. Does nothing for other values.
    template <typename Key, typename Value>
    void set(const Key& key, const Value& value) const {
        if (!isTable()) return;
        lua_State* L = pushSelf();
        pushValue(L, key);
        pushValue(L, value);
        storeEntry(L);
    }
    /// As `table.setn`.
    void setSize(int size) const;

    /// Inserts at the end, as `table.insert` does.
    template <typename Value>
    void append(const Value& value) const {
        const int newSize = size() + 1;
        set(newSize, value);
        setSize(newSize);
    }

    void push(lua_State* L) const { ref_.push(L); }
    /// A reference of the caller's own; empty for nil.
    LuaRef ref() const;

private:
    /// Pushes the value onto the main thread and gives that thread.
    lua_State* pushSelf() const;
    static void storeEntry(lua_State* L);

    /// Empty for nil.
    LuaRef ref_;
    int type_ = 0;
};

}  // namespace kestrel::script
