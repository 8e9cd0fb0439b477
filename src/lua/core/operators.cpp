/*
 * Works out indexing, arithmetic, comparison and concatenation when the operands' types are not
 * known beforehand. An operator first tries what the operands allow by themselves. Failing that it
 * finds a handler through `metamethodOf` and runs it with `callValue`; without a handler, equality
 * is false, a read from a table gives nil, a write goes into the table, and the rest raise an
 * error.
 */
#include "lua/core/operators.h"

#include <optional>

#include "lua/core/calls.h"
#include "lua/core/errors.h"
#include "lua/core/numbers.h"
#include "lua/core/text_builder.h"

namespace kestrel::lua {
namespace {

// Both loops count from 0 up to and including this, so 101 values are tried before the error.
constexpr int kLongestChain = 100;
constexpr const char* kArithmetic = "perform arithmetic on";

bool hasOwnMetatable(Value value) {
    return value.isTable() || value.isUserdata();
}

bool isText(Value value) {
    return value.isString() || value.isNumber();
}

Value binaryHandler(lua_State* L, Value left, Value right, Name event) {
    // Only nil on the left lets the right operand answer. A left handler that is not a function
    // hides the right one, and the callers then raise an error.
    const Value handler = metamethodOf(L, left, event);
    return handler.isNil() ? metamethodOf(L, right, event) : handler;
}

Value power(lua_State* L, double base, double exponent) {
    // There is no built-in power: the function is read from the thread's globals, not from the
    // environment of the closure that runs.
    const Value function = L->globals->getString(L->universe.name(Name::kPow));
    if (!function.isFunction()) raiseError(L, "`__pow' (`^' operator) is not a function");
    return callValue(L, function, Value::number(base), Value::number(exponent));
}

Value compute(lua_State* L, Name event, double left, double right) {
    switch (event) {
        case Name::kAdd: return Value::number(left + right);
        case Name::kSub: return Value::number(left - right);
        case Name::kMul: return Value::number(left * right);
        case Name::kDiv: return Value::number(left / right);
        default: return power(L, left, right);
    }
}

/// Nothing unless both operands have the same metamethod.
std::optional<bool> askSharedHandler(lua_State* L, Value left, Value right, Name event) {
    const Value handler = metamethodOf(L, left, event);
    if (handler.isNil() || !handler.rawEquals(metamethodOf(L, right, event))) return std::nullopt;
    return callValue(L, handler, left, right).isTruthy();
}

String* join(lua_State* L, std::span<const Value> parts) {
    std::size_t stringBytes = 0;
    for (const Value part : parts) stringBytes += part.isString() ? part.asString()->length : 0;
    TextBuilder text(L);
    text.reserve(stringBytes);
    for (const Value part : parts) text.appendValue(part);
    return L->universe.intern(text.view());
}

Value concatenateByHandler(lua_State* L, const Value& left, const Value& right) {
    const Value handler = binaryHandler(L, left, right, Name::kConcat);
    // Blames the operand that is not text: for `"a" .. {}` that is the table on the right.
    if (!handler.isFunction()) raiseTypeError(L, isText(left) ? right : left, "concatenate");
    return callValue(L, handler, left, right);
}

}  // namespace

Table* metatableOf(const Universe& universe, Value value) {
    if (value.isTable()) return value.asTable()->metatable;
    if (value.isUserdata()) return value.asUserdata()->metatable;
    return universe.typeMetatables[value.type()];
}

Value metamethodOf(lua_State* L, Value value, Name event) {
    Table* metatable = metatableOf(L->universe, value);
    if (hasOwnMetatable(value)) return L->universe.eventIn(metatable, event);
    return metatable ? Value(metatable) : Value();
}

Value readIndexed(lua_State* L, const Value& container, Value key) {
    Value current = container;
    // A handler that is not a function becomes the next value to be indexed, with the same key. If
    // `t` lacks `x` and its handler is the table `p`, the second turn looks up `x` in `p`, and
    // then asks for the handler of `p`.
    for (int turn = 0; turn <= kLongestChain; ++turn) {
        if (current.isTable()) {
            if (const Value found = current.asTable()->get(key); !found.isNil()) return found;
        }
        const Value handler = metamethodOf(L, current, Name::kIndex);
        if (handler.isFunction()) return callValue(L, handler, current, key);
        if (handler.isNil()) {
            if (current.isTable()) return {};
            // Only on the first turn is the failing value the caller's own, so only then does the
            // error get the reference that can name a register.
            raiseTypeError(L, turn == 0 ? container : current, "index");
        }
        current = handler;
    }
    raiseError(L, "loop in gettable");
}

void writeIndexed(lua_State* L, const Value& container, Value key, Value value) {
    Value current = container;
    for (int turn = 0; turn <= kLongestChain; ++turn) {
        Value* slot = current.isTable() ? &current.asTable()->slot(L, key) : nullptr;
        // A key that already has a value is overwritten without asking a handler.
        const Value handler = slot && !slot->isNil() ? Value() : metamethodOf(L, current, Name::kNewIndex);
        if (handler.isFunction()) {
            callValue(L, handler, current, key, value);
            return;
        }
        if (handler.isNil()) {
            if (!slot) raiseTypeError(L, turn == 0 ? container : current, "index");
            *slot = value;
            // A table that is its own metatable has just been found to lack what this may have given it.
            current.asTable()->absentEvents = 0;
            return;
        }
        current = handler;
    }
    raiseError(L, "loop in settable");
}

Value arithmetic(lua_State* L, Name event, const Value& left, const Value& right) {
    const std::optional<double> leftNumber = toNumber(left);
    const std::optional<double> rightNumber = toNumber(right);
    // Conversion comes before metamethods, so `"10" + 1` gives 11 whatever metatable strings have.
    if (leftNumber && rightNumber) return compute(L, event, *leftNumber, *rightNumber);
    const Value handler = binaryHandler(L, left, right, event);
    if (!handler.isFunction()) raiseTypeError(L, leftNumber ? right : left, kArithmetic);
    return callValue(L, handler, left, right);
}

Value negate(lua_State* L, const Value& operand) {
    if (const std::optional<double> number = toNumber(operand)) return Value::number(-*number);
    const Value handler = metamethodOf(L, operand, Name::kUnm);
    if (!handler.isFunction()) raiseTypeError(L, operand, kArithmetic);
    return callValue(L, handler, operand, Value());
}

bool equals(lua_State* L, Value left, Value right) {
    if (left.rawEquals(right)) return true;
    if (!hasOwnMetatable(left) || left.type() != right.type()) return false;
    return askSharedHandler(L, left, right, Name::kEq).value_or(false);
}

bool lessThan(lua_State* L, Value left, Value right) {
    if (left.isNumber() && right.isNumber()) return left.asNumber() < right.asNumber();
    if (left.isString() && right.isString()) return left.asString()->view() < right.asString()->view();
    // Nothing is converted here: `1 < "2"` raises an error, although `1 + "2"` gives 3.
    if (left.type() == right.type()) {
        if (const std::optional<bool> less = askSharedHandler(L, left, right, Name::kLt)) return *less;
    }
    raiseOrderError(L, left, right);
}

bool lessOrEqual(lua_State* L, Value left, Value right) {
    if (left.isNumber() && right.isNumber()) return left.asNumber() <= right.asNumber();
    if (left.isString() && right.isString()) return left.asString()->view() <= right.asString()->view();
    if (left.type() == right.type()) {
        if (const std::optional<bool> atMost = askSharedHandler(L, left, right, Name::kLe)) return *atMost;
        // Without a handler for `kLe`, `a <= b` is answered as `not (b < a)`, hence the swapped
        // operands.
        if (const std::optional<bool> greater = askSharedHandler(L, right, left, Name::kLt)) return !*greater;
    }
    raiseOrderError(L, left, right);
}

void concatenate(lua_State* L, std::ptrdiff_t first, std::ptrdiff_t last) {
    // Works from the right. Take 1, a table, "a" and "b": the last two join into "ab", a handler
    // gets the table and "ab", and what it returns is then joined to 1 or passed on with it.
    while (last > first) {
        // Offsets stay good if a handler's call moves the stack, so the base is read anew in each
        // turn and again for the store.
        const Value* slots = L->stack;
        std::ptrdiff_t from = last - 1;
        Value result;
        if (isText(slots[from]) && isText(slots[last])) {
            while (from > first && isText(slots[from - 1])) --from;
            result = join(L, {slots + from, slots + last + 1});
        } else {
            result = concatenateByHandler(L, slots[from], slots[last]);
        }
        L->stack[from] = result;
        last = from;
    }
}

Table::Entry nextEntry(lua_State* L, Table& table, Value key) {
    const std::optional<std::uint32_t> position = table.positionAfter(key);
    if (!position) raiseError(L, "invalid key for `next'");
    return table.entryFrom(*position);
}

}  // namespace kestrel::lua
