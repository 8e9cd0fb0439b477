/*
 * Converts between Lua values on the stack and C values, in both directions. The reading half
 * resolves an index and answers with a zero or null when the value doesn't fit, and `stringAt` is
 * the one reader that changes the slot it reads. The pushing half wraps a C value, and sends new
 * strings, natives and userdata through `pushNew`. Formatted strings are gathered in a
 * `TextBuilder` and pushed once, at the end.
 */
#include <cstring>

#include "lua/api/indices.h"
#include "lua/core/errors.h"
#include "lua/core/numbers.h"
#include "lua/core/operators.h"
#include "lua/core/text_builder.h"

using namespace kestrel::lua;

namespace {

/// Converts a number in its slot. Null for any other value that is no string.
const String* stringAt(lua_State* L, int index) {
    Value* slot = slotAt(L, index);
    if (slot && slot->isString()) return slot->asString();
    if (!slot || !slot->isNumber()) return nullptr;
    // The string replaces the number in the slot, so the text handed to the caller belongs to a
    // value the stack still holds. It must be stored before `collectIfDue`, or the collector could
    // find it unreferenced.
    String* converted = L->universe.intern(NumberText(slot->asNumber()).view());
    *slot = converted;
    collectIfDue(L);
    return converted;
}

}  // namespace

int lua_isnumber(lua_State* L, int index) {
    return toNumber(valueAt(L, index)).has_value();
}

int lua_isstring(lua_State* L, int index) {
    const Value value = valueAt(L, index);
    return value.isString() || value.isNumber();
}

int lua_iscfunction(lua_State* L, int index) {
    return nativeOf(valueAt(L, index)) != nullptr;
}

int lua_type(lua_State* L, int index) {
    if (const Value* slot = slotAt(L, index)) return slot->type();
    // Some indices name a value without having a slot; those are reported as tables.
    return namesValue(L, index) ? LUA_TTABLE : LUA_TNONE;
}

const char* lua_typename(lua_State* /*L*/, int type) {
    return typeName(type);
}

int lua_rawequal(lua_State* L, int first, int second) {
    return namesValue(L, first) && namesValue(L, second) && valueAt(L, first).rawEquals(valueAt(L, second));
}

int lua_lessthan(lua_State* L, int left, int right) {
    // An index that names nothing gives 0 here, before `lessThan` can be asked to compare it.
    return namesValue(L, left) && namesValue(L, right) && lessThan(L, valueAt(L, left), valueAt(L, right));
}

lua_Number lua_tonumber(lua_State* L, int index) {
    const Value value = valueAt(L, index);
    if (value.isNumber()) return value.asNumber();
    // Text that is no number also gives 0, so only `lua_isnumber` tells it from a real zero.
    return toNumber(value).value_or(0);
}

int lua_toboolean(lua_State* L, int index) {
    return valueAt(L, index).isTruthy();
}

const char* lua_tostring(lua_State* L, int index) {
    const String* string = stringAt(L, index);
    return string ? string->text() : nullptr;
}

std::size_t lua_strlen(lua_State* L, int index) {
    const String* string = stringAt(L, index);
    return string ? string->length : 0;
}

lua_CFunction lua_tocfunction(lua_State* L, int index) {
    const Native* native = nativeOf(valueAt(L, index));
    return native ? native->entry : nullptr;
}

void* lua_touserdata(lua_State* L, int index) {
    const Value value = valueAt(L, index);
    if (value.isUserdata()) return value.asUserdata()->block();
    return value.isPointer() ? value.asPointer() : nullptr;
}

lua_State* lua_tothread(lua_State* L, int index) {
    const Value value = valueAt(L, index);
    return value.isThread() ? value.asThread() : nullptr;
}

const void* lua_topointer(lua_State* L, int index) {
    const Value value = valueAt(L, index);
    // Strings, numbers, booleans and nil fall through to `lua_touserdata`, which gives null for
    // them.
    if (value.isTable() || value.isFunction() || value.isThread()) return value.asObject();
    return lua_touserdata(L, index);
}

void lua_pushnil(lua_State* L) {
    L->push(Value());
}

void lua_pushnumber(lua_State* L, lua_Number number) {
    L->push(Value::foreignNumber(number));
}

void lua_pushlstring(lua_State* L, const char* bytes, std::size_t length) {
    pushNew(L, L->universe.intern({bytes, length}));
}

void lua_pushstring(lua_State* L, const char* text) {
    text ? lua_pushlstring(L, text, std::strlen(text)) : lua_pushnil(L);
}

const char* lua_pushvfstring(lua_State* L, const char* pattern, std::va_list arguments) {
    TextBuilder text(L);
    for (; *pattern != '\0'; ++pattern) {
        // A percent sign before an unknown letter is copied as it stands, so "%x" comes out as
        // "%x" and takes no argument. The test for the terminator is needed because `strchr` also
        // finds the zero that ends its own list; without it, a pattern ending in "%" would be read
        // past its end.
        if (*pattern != '%' || !std::strchr("scdf%", pattern[1]) || pattern[1] == '\0') {
            text.append(*pattern);
            continue;
        }
        switch (*++pattern) {
            case 's': {
                const char* piece = va_arg(arguments, const char*);
                text.append(piece ? piece : "(null)");
                break;
            }
            // Variadic arguments are promoted, so a char arrives as an int and a float as a
            // double.
            case 'c': text.append(static_cast<char>(va_arg(arguments, int))); break;
            case 'd': text.append(NumberText(va_arg(arguments, int)).view()); break;
            case 'f': text.append(NumberText(va_arg(arguments, double)).view()); break;
            default: text.append('%'); break;
        }
    }
    text.push();
    // The pointer leads into the string just pushed, so it is good only as long as that string
    // lives.
    return lua_tostring(L, -1);
}

const char* lua_pushfstring(lua_State* L, const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    const char* text = lua_pushvfstring(L, pattern, arguments);
    va_end(arguments);
    return text;
}

void lua_pushcclosure(lua_State* L, lua_CFunction function, int upvalues) {
    // The range covers the topmost values, the first upvalue lowest. They are popped only once the
    // native has been made from them.
    Native* native = L->universe.createNative(function, {L->top - upvalues, L->top});
    L->top -= upvalues;
    pushNew(L, native);
}

void lua_pushboolean(lua_State* L, int value) {
    L->push(Value::boolean(value != 0));
}

void lua_pushlightuserdata(lua_State* L, void* pointer) {
    L->push(Value::pointer(pointer));
}

void* lua_newuserdata(lua_State* L, std::size_t size) {
    Userdata* userdata = L->universe.createUserdata(size);
    pushNew(L, userdata);
    return userdata->block();
}

void lua_concat(lua_State* L, int count) {
    if (count == 0) return lua_pushlstring(L, "", 0);
    // Offsets are used instead of pointers, as they still hold if the stack moves. With `top` at
    // offset 10 and a count of 3, the operands are 7 to 9; `top` then falls by 2, which leaves
    // slot 7 as the topmost value.
    const std::ptrdiff_t last = L->offsetOf(L->top) - 1;
    concatenate(L, last - count + 1, last);
    L->top -= count - 1;
    collectIfDue(L);
}
