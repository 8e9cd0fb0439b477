/*
 * Reads Lua tables as styles by pushing a value, converting it and restoring the stack. Lookups by
 * key go through `pushByKey`, which may fall back to the default style and its parents; lookups by
 * index see the table alone. Child styles differ from plain reads: they leave their table on the
 * shared Lua stack and pop it when destroyed, so they must end in the reverse order of their
 * creation. Traversals lend a style to the visitor just for the length of one visit.
 */
#include "script/lua_style.h"

#include <algorithm>

#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "script/stack_access.h"

namespace kestrel::script {
namespace {

/// Appending a style twice makes it its own ancestor, so a search of the chain needs an end of its own.
constexpr int kLongestStyleChain = 64;

/// A table's field `n` can claim any size, and the readers of a list visit every index of it.
constexpr int kLongestList = 65536;

/// The first `count` elements of the table on top. One that is not exactly of `type` is `fill`.
template <typename Element, typename Read>
std::optional<std::vector<Element>> toList(lua_State* L, int count, int type, const Element& fill, const Read& read) {
    // A value that is no table gives no list at all, which a caller can tell from a table whose
    // elements are all `fill`.
    if (!lua_istable(L, -1)) return std::nullopt;
    std::vector<Element> elements(std::max(count, 0), fill);
    for (int i = 0; i < count; ++i) {
        lua_rawgeti(L, -1, i + 1);
        // The type is compared exactly, so Lua's conversion between strings and numbers does not
        // apply: {1, "2", 3} read as four numbers with fill 0 gives 1, 0, 3, 0.
        if (lua_type(L, -1) == type) elements[i] = read();
        lua_pop(L, 1);
    }
    return elements;
}

std::optional<std::vector<double>> toNumbers(lua_State* L, int count, double fill) {
    return toList(L, count, LUA_TNUMBER, fill, [L] { return lua_tonumber(L, -1); });
}

/// Every read pushes a few values, and nested styles keep their tables on the stack, so a deep load grows it.
constexpr int kSlotsPerRead = 8;

void reserveSlots(lua_State* L) {
    // Fails only near the runtime's own limit of about a million slots, far beyond any nesting that readers allow.
    static_cast<void>(lua_checkstack(L, kSlotsPerRead));
}

/// Calls `visit` with each key and its value on top of the stack.
template <typename Visit>
void traverse(lua_State* L, int table, const Visit& visit) {
    reserveSlots(L);
    const StackGuard guard(L);
    const int key = guard.top() + 1;
    // Cutting the stack back to the key drops the value and whatever the visit left above it.
    // `lua_next` needs that key on top to find the next entry.
    for (lua_pushnil(L); lua_next(L, table) != 0; lua_settop(L, key)) visit();
}

}  // namespace

// The index is made absolute because each read pushes values, after which -1 would mean another
// slot.
LuaStyle::LuaStyle(lua_State* L, int index, LuaState* owner, Fallback fallback)
    : L_(L), index_(absoluteIndex(L, index)), owner_(owner), fallback_(fallback) {}

LuaStyle::~LuaStyle() {
    // If the stack has already been cut below the table, there is nothing left to pop, and setting
    // the top would grow the stack instead.
    if (ownsSlot_ && lua_gettop(L_) >= index_) lua_settop(L_, index_ - 1);
}

LuaRef LuaStyle::tableRef() const {
    return owner_ ? LuaRef(*owner_, L_, index_) : LuaRef();
}

std::optional<double> LuaStyle::number(const char* key) const {
    const StackGuard guard(L_);
    pushByKey(key);
    return toNumber(L_, -1);
}

std::optional<std::string> LuaStyle::string(const char* key) const {
    const StackGuard guard(L_);
    pushByKey(key);
    return toText(L_, -1);
}

std::optional<bool> LuaStyle::boolean(const char* key) const {
    const StackGuard guard(L_);
    pushByKey(key);
    // A missing key gives no value, so the caller can apply its own default. A value that is
    // present but is no flag counts as false.
    if (lua_isnil(L_, -1)) return std::nullopt;
    return toFlag(L_, -1).value_or(false);
}

std::optional<std::vector<double>> LuaStyle::numbers(const char* key, int count, double fill) const {
    const StackGuard guard(L_);
    pushByKey(key);
    return toNumbers(L_, count, fill);
}

std::optional<std::vector<std::string>> LuaStyle::strings(const char* key, int count) const {
    const StackGuard guard(L_);
    pushByKey(key);
    return toList(L_, count, LUA_TSTRING, std::string(), [this] { return toStringView(L_, -1); });
}

std::optional<LuaRef> LuaStyle::function(const char* key) const {
    const StackGuard guard(L_);
    pushByKey(key);
    if (!owner_ || !lua_isfunction(L_, -1)) return std::nullopt;
    return LuaRef(*owner_, L_, -1);
}

std::optional<std::string> LuaStyle::indexedString(const char* key, int index) const {
    const StackGuard guard(L_);
    pushElement(key, index);
    return toText(L_, -1);
}

std::optional<std::vector<double>> LuaStyle::indexedNumbers(const char* key, int index, int count, double fill) const {
    const StackGuard guard(L_);
    pushElement(key, index);
    return toNumbers(L_, count, fill);
}

std::unique_ptr<ui::Style> LuaStyle::child(const char* key) const {
    // No `StackGuard` here: it would pop the table that the new child has to keep. `adoptTop`
    // cleans up when there is no table.
    pushByKey(key);
    return adoptTop();
}

int LuaStyle::size() const {
    // The limit holds for the reported size alone; `childAt` and the other readers by index do not
    // check against it.
    return std::min(luaL_getn(L_, index_), kLongestList);
}

std::unique_ptr<ui::Style> LuaStyle::childAt(int index) const {
    reserveSlots(L_);
    safeGetIndex(L_, index_, index);
    return adoptTop();
}

std::optional<double> LuaStyle::numberAt(int index) const {
    const StackGuard guard(L_);
    safeGetIndex(L_, index_, index);
    return toNumber(L_, -1);
}

std::optional<std::string> LuaStyle::stringAt(int index) const {
    const StackGuard guard(L_);
    safeGetIndex(L_, index_, index);
    return toText(L_, -1);
}

void LuaStyle::forEachChild(const ChildVisitor& visit) const {
    traverse(L_, index_, [&] {
        // This style does not own its slot. `traverse` removes the table after the visit, so a
        // visitor must not keep the style.
        if (lua_istable(L_, -1)) visit(LuaStyle(L_, -1, owner_, Fallback::kNone));
    });
}

void LuaStyle::forEachNumber(const NumberVisitor& visit) const {
    traverse(L_, index_, [&] {
        // The key's type is tested before it is read as text: Lua's own string conversion changes
        // a number in place, and a changed key would confuse `lua_next`.
        if (lua_type(L_, -2) != LUA_TSTRING || lua_type(L_, -1) != LUA_TNUMBER) return;
        visit(std::string(toStringView(L_, -2)), lua_tonumber(L_, -1));
    });
}

void LuaStyle::forEachEntry(const EntryVisitor& visit) const {
    traverse(L_, index_, [&] {
        if (lua_type(L_, -2) != LUA_TSTRING) return;
        const std::string key(toStringView(L_, -2));
        // A table reaches the visitor as a style without text, any other value as a null style
        // with the text it converts to, if it does.
        if (!lua_istable(L_, -1)) return visit(key, nullptr, toText(L_, -1));
        const LuaStyle table(L_, -1, owner_, Fallback::kNone);
        visit(key, &table, std::nullopt);
    });
}

void LuaStyle::pushByKey(const char* key) const {
    reserveSlots(L_);
    safeGetField(L_, index_, key);
    // Only nil counts as missing, so a key set to false in the table hides the default style's
    // value.
    if (!lua_isnil(L_, -1) || fallback_ == Fallback::kNone) return;
    lua_pop(L_, 1);
    pushFromDefaultStyle(key);
}

void LuaStyle::pushFromDefaultStyle(const char* key) const {
    pushGlobal(L_, "gCurrentDefaultStyle");
    for (int searched = 0; searched < kLongestStyleChain && lua_istable(L_, -1); ++searched) {
        safeGetField(L_, -1, key);
        // Removing the table under the value leaves one pushed value. In a miss, the parent takes
        // the table's place instead, so the stack does not grow with the chain.
        if (!lua_isnil(L_, -1)) return lua_remove(L_, -2);
        lua_pop(L_, 1);
        safeGetField(L_, -1, "parent");
        lua_remove(L_, -2);
    }
    // Here the top is a parent that is no table, or the table at which the search gave up; nil
    // replaces it.
    lua_pop(L_, 1);
    lua_pushnil(L_);
}

void LuaStyle::pushElement(const char* key, int index) const {
    // The fallback covers the list as a whole: an element missing from the table's own list is not
    // sought in the default style's.
    pushByKey(key);
    if (lua_istable(L_, -1)) {
        lua_rawgeti(L_, -1, index);
    } else {
        lua_pushnil(L_);
    }
    lua_remove(L_, -2);
}

std::unique_ptr<ui::Style> LuaStyle::adoptTop() const {
    if (!lua_istable(L_, -1)) {
        lua_pop(L_, 1);
        return nullptr;
    }
    auto style = std::make_unique<LuaStyle>(L_, -1, owner_, Fallback::kNone);
    // Set only once the style exists, so that its destructor pops the table; styles made for a
    // visit leave it false.
    style->ownsSlot_ = true;
    return style;
}

}  // namespace kestrel::script
