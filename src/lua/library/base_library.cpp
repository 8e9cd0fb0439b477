/*
 * Supplies Lua's global base functions as natives that read arguments from the stack and return
 * the number of results they leave on top. `luaopen_base` registers them from a table, then adds
 * what needs more than a name: the iterator marks, `_G`, the upvalue of `newproxy`, the coroutine
 * library and the `_LOADED` table that `require` reads. Some functions find others through the
 * globals as they run, so a script that replaces `tostring` or `next` also changes `print` or
 * `pairs`.
 */
#include <cstdio>
#include <limits>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "lua/api/list_sizes.h"
#include "lua/core/calls.h"
#include "lua/core/errors.h"
#include "lua/core/numbers.h"
#include "lua/core/operators.h"
#include "lua/libraries.h"
#include "lua/library/arguments.h"

namespace kestrel::lua {
namespace {

constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;
constexpr int kLargestBase = 36;

Value rawField(lua_State* L, const Table& table, std::string_view name) {
    return table.getString(L->universe.intern(name));
}

// Errors and protected calls

int raise(lua_State* L) {
    // Read before `lua_settop` drops it. Level 1 blames the function that called `error`, and 0
    // adds no position.
    const int level = luaL_optint(L, 2, 1);
    luaL_checkany(L, 1);
    lua_settop(L, 1);
    if (lua_isstring(L, 1) && level > 0) {
        luaL_where(L, level);
        lua_insert(L, 1);
        lua_concat(L, 2);
    }
    lua_error(L);
}

int assertTrue(lua_State* L) {
    luaL_checkany(L, 1);
    // The message is passed through "%s" so that percent signs in it are not read as a format.
    if (!lua_toboolean(L, 1)) luaL_error(L, "%s", luaL_optstring(L, 2, "assertion failed!"));
    return results(L, valueAt(L, 1));
}

int protectedCall(lua_State* L) {
    luaL_checkany(L, 1);
    // The call consumes the function and its arguments, so its results, or the one error value,
    // start at slot 1. The status is pushed after them and then moved below: results 7 and 8
    // become true, 7, 8.
    lua_pushboolean(L, lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0) == 0);
    lua_insert(L, 1);
    return lua_gettop(L);
}

int protectedCallWithHandler(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    // Puts the handler at slot 1, below the function, where `lua_pcall` expects it. It is still
    // there after the call, and the status overwrites it.
    lua_insert(L, 1);
    lua_pushboolean(L, lua_pcall(L, 0, LUA_MULTRET, 1) == 0);
    lua_replace(L, 1);
    return lua_gettop(L);
}

// Metatables and environments

int getMetatable(lua_State* L) {
    luaL_checkany(L, 1);
    // A `__metatable` field is returned in place of the real metatable. Each outcome pushes
    // exactly one value.
    if (!luaL_getmetafield(L, 1, "__metatable") && !lua_getmetatable(L, 1)) lua_pushnil(L);
    return 1;
}

int setMetatable(lua_State* L) {
    Table& table = tableArgument(L, 1);
    // An absent argument is not nil to `lua_isnil`, so removing a metatable takes an explicit nil.
    if (!lua_isnil(L, 2) && !lua_istable(L, 2)) luaL_argerror(L, 2, "nil or table expected");
    if (luaL_getmetafield(L, 1, "__metatable")) luaL_error(L, "cannot change a protected metatable");
    table.metatable = lua_istable(L, 2) ? valueAt(L, 2).asTable() : nullptr;
    return results(L, &table);
}

/// The first argument, or the function at the level that it gives. Null for a native.
Closure* addressedClosure(lua_State* L) {
    if (lua_isfunction(L, 1)) return closureOf(valueAt(L, 1));
    // Level 0 is the running native itself, which gives null, and level 1 is its caller.
    const int level = luaL_optint(L, 1, 1);
    if (level < 0) luaL_argerror(L, 1, "level must be non-negative");
    lua_Debug record;
    if (!lua_getstack(L, level, &record)) luaL_argerror(L, 1, "invalid level");
    lua_getinfo(L, "f", &record);
    const Value function = L->pop();
    if (function.isNil()) luaL_error(L, "no function environment for tail call at level %d", level);
    return closureOf(function);
}

int getEnvironment(lua_State* L) {
    const Closure* closure = addressedClosure(L);
    Table* environment = closure ? closure->environment : L->globals;
    const Value standIn = rawField(L, *environment, "__fenv");
    return results(L, standIn.isNil() ? Value(environment) : standIn);
}

int setEnvironment(lua_State* L) {
    Table& replacement = tableArgument(L, 2);
    Closure* closure = addressedClosure(L);
    // A reference to the pointer, so that the assignment at the end changes the closure or the
    // thread, whichever was chosen.
    Table*& environment = closure ? closure->environment : L->globals;
    if (!rawField(L, *environment, "__fenv").isNil()) luaL_error(L, "`setfenv' cannot change a protected environment");
    // Without a closure, level 0 may go on and replaces the thread's globals. A native given as a
    // function converts to no number, and an empty optional differs from 0.0, so it is refused.
    if (!closure && toNumber(valueAt(L, 1)) != 0.0) {
        luaL_error(L, "`setfenv' cannot change environment of given function");
    }
    environment = &replacement;
    return 0;
}

// Tables. The interpreter does the work of the two iterators itself where it can, and must agree with them.

int next(lua_State* L) {
    const Table::Entry entry = nextEntry(L, tableArgument(L, 1), valueAt(L, 2));
    return entry.key.isNil() ? results(L, Value()) : results(L, entry.key, entry.value);
}

int pairs(lua_State* L) {
    return results(L, L->globals->getString(L->universe.name(Name::kNext)), &tableArgument(L, 1), Value());
}

int indexedPairs(lua_State* L) {
    Table& list = tableArgument(L, 1);
    // One function plays both parts: called with a list alone it returns the global `ipairs`, the
    // list and 0, and the loop then calls that with the list and the last index.
    if (lua_isnone(L, 2)) return results(L, rawField(L, *L->globals, "ipairs"), &list, Value::number(0));
    const double index = lua_tonumber(L, 2) + 1;
    const Value element = list.getIndex(saturate(index));
    // No result means a nil index to the loop, which ends it. For a list of "a" and "b", the calls
    // with 0, 1 and 2 give 1 "a", 2 "b" and nothing.
    return element.isNil() ? 0 : results(L, Value::number(index), element);
}

int unpack(lua_State* L) {
    Table& list = tableArgument(L, 1);
    const int size = listSize(L, list);
    luaL_checkstack(L, size, "table too big to unpack");
    for (int index = 1; index <= size; ++index) L->push(list.getIndex(index));
    return size;
}

int rawEqual(lua_State* L) {
    luaL_checkany(L, 1);
    luaL_checkany(L, 2);
    return results(L, Value::boolean(lua_rawequal(L, 1, 2)));
}

int rawGet(lua_State* L) {
    const Table& table = tableArgument(L, 1);
    luaL_checkany(L, 2);
    return results(L, table.get(valueAt(L, 2)));
}

int rawSet(lua_State* L) {
    Table& table = tableArgument(L, 1);
    luaL_checkany(L, 2);
    luaL_checkany(L, 3);
    table.set(L, valueAt(L, 2), valueAt(L, 3));
    return results(L, &table);
}

// Conversions

int print(lua_State* L) {
    const int count = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int argument = 1; argument <= count; ++argument) {
        L->push(callValue(L, valueAt(L, count + 1), valueAt(L, argument)));
        const char* text = lua_tostring(L, -1);
        if (!text) luaL_error(L, "`tostring' must return a string to `print'");
        std::printf(argument > 1 ? "\t%s" : "%s", text);
        // Popped after printing, because `text` points into the string that this slot keeps alive.
        L->pop();
    }
    std::putchar('\n');
    return 0;
}

int digitValue(char c) {
    if (isAsciiDigit(c)) return c - '0';
    const char letter = asciiLower(c);
    // Letters run from 10 to 35. Anything else gives 36, which fails the test against every base
    // allowed.
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + kDecimal : kLargestBase;
}

/// As `strtoul` with 32 bits: a minus sign wraps around, and too large a number gives the largest.
Value parseInBase(std::string_view text, int base) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
    text = trim(text, kWhiteSpace);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // The prefix comes after the sign: "-0x10" is read as 16 and wraps to 4294967280. A bare "0x"
    // leaves nothing and gives nil.
    if (base == kHexadecimal && startsWithIgnoreCase(text, "0x")) text.remove_prefix(2);
    if (text.empty()) return {};

    std::uint64_t number = 0;
    for (const char digit : text) {
        if (digitValue(digit) >= base) return {};
        // Held at one above the largest result, the number records an overflow and cannot itself
        // wrap in 64 bits, however long the text is.
        number = std::min(number * base + digitValue(digit), kLargest + 1);
    }
    // Tested before the sign is applied, so too large a negative number also gives 4294967295.
    if (number > kLargest) return Value::number(kLargest);
    return Value::number(static_cast<std::uint32_t>(negative ? 0 - number : number));
}

int convertToNumber(lua_State* L) {
    const int base = luaL_optint(L, 2, kDecimal);
    if (base == kDecimal) {
        luaL_checkany(L, 1);
        const std::optional<double> number = toNumber(valueAt(L, 1));
        return results(L, number ? Value::number(*number) : Value());
    }
    const std::string_view text = stringArgument(L, 1);
    if (base < 2 || base > kLargestBase) luaL_argerror(L, 2, "base out of range");
    return results(L, parseInBase(text, base));
}

int convertToString(lua_State* L) {
    luaL_checkany(L, 1);
    // The metamethod's result is returned whatever its type, which is why `print` checks for a
    // string.
    if (luaL_callmeta(L, 1, "__tostring")) return 1;
    const Value value = valueAt(L, 1);
    if (value.isString()) return results(L, value);
    if (value.isNumber()) return textResult(L, NumberText(value.asNumber()).view());
    if (value.isNil()) return textResult(L, "nil");
    if (value.isBoolean()) return textResult(L, value.isTruthy() ? "true" : "false");
    return textResult(L, format("%s: %p", typeName(value.type()), lua_topointer(L, 1)));
}

int typeOf(lua_State* L) {
    luaL_checkany(L, 1);
    return textResult(L, typeName(lua_type(L, 1)));
}

// The collector

int collectGarbage(lua_State* L) {
    lua_setgcthreshold(L, luaL_optint(L, 1, 0));
    return 0;
}

int collectorInfo(lua_State* L) {
    return results(L, Value::number(lua_getgccount(L)), Value::number(lua_getgcthreshold(L)));
}

/// Its upvalue knows the metatables that it has made, the only ones that a new proxy may share.
int newProxy(lua_State* L) {
    Table& known = *valueAt(L, lua_upvalueindex(1)).asTable();
    const Value model = valueAt(L, 1);
    Table* metatable = nullptr;
    // True makes a new metatable and records it as a key of the upvalue, nil or false gives a
    // proxy without one, and an existing proxy shares its own.
    if (model.is(Value::boolean(true))) {
        metatable = Table::create(L);
        known.set(L, metatable, model);
    } else if (model.isTruthy()) {
        metatable = metatableOf(L->universe, model);
        // Having a metatable is not enough: one that a script built itself is not recorded and is
        // refused.
        if (!metatable || !known.get(metatable).isTruthy()) luaL_argerror(L, 1, "boolean or proxy expected");
    }
    Userdata* proxy = L->universe.createUserdata(0);
    proxy->metatable = metatable;
    pushNew(L, proxy);
    return 1;
}

constexpr luaL_reg kFunctions[] = {{"error", raise},
                                   {"getmetatable", getMetatable},
                                   {"setmetatable", setMetatable},
                                   {"getfenv", getEnvironment},
                                   {"setfenv", setEnvironment},
                                   {"next", next},
                                   {"ipairs", indexedPairs},
                                   {"pairs", pairs},
                                   {"print", print},
                                   {"tonumber", convertToNumber},
                                   {"tostring", convertToString},
                                   {"type", typeOf},
                                   {"assert", assertTrue},
                                   {"unpack", unpack},
                                   {"rawequal", rawEqual},
                                   {"rawget", rawGet},
                                   {"rawset", rawSet},
                                   {"pcall", protectedCall},
                                   {"xpcall", protectedCallWithHandler},
                                   {"collectgarbage", collectGarbage},
                                   {"gcinfo", collectorInfo},
                                   {"loadfile", loadFile},
                                   {"dofile", doFile},
                                   {"loadstring", loadString},
                                   {"require", require},
                                   {nullptr, nullptr}};

void markIterator(lua_State* L, std::string_view name, Native::Iterator kind) {
    // The mark is on the native object, not on its name. A global that holds no native is left
    // alone.
    if (Native* native = nativeOf(rawField(L, *L->globals, name))) native->iterator = kind;
}

}  // namespace
}  // namespace kestrel::lua

int luaopen_base(lua_State* L) {
    using namespace kestrel::lua;
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    // With a null name the functions go into the table on top, here the globals. The marks look
    // them up there and so must come later.
    luaL_openlib(L, nullptr, kFunctions, 0);
    markIterator(L, "next", Native::Iterator::kPairs);
    markIterator(L, "ipairs", Native::Iterator::kList);
    lua_setglobal(L, "_G");
    lua_pushstring(L, "Lua 5.0.2");
    lua_setglobal(L, "_VERSION");
    // Weak keys keep this record from holding a metatable alive after its last proxy is gone.
    L->push(createWeakKeyedTable(L));
    lua_pushcclosure(L, newProxy, 1);
    lua_setglobal(L, "newproxy");
    // Leaves the coroutine table on the stack, as `luaL_openlib` does. The steps after it are
    // balanced, so that table is the one result.
    openCoroutineLibrary(L);
    lua_newtable(L);
    lua_setglobal(L, "_LOADED");
    return 1;
}
