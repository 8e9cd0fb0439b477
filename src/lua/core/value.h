#pragma once

#include <bit>
#include <cstdint>

#include "lua/lua.h"

namespace kestrel::lua {

struct Object;
struct String;
class Table;
struct Function;
struct Userdata;

/// A Lua value in 64 bits. A number is its own bits; everything else hides in the NaNs that arithmetic never makes,
/// with its type in the top 16 bits and an address in the other 48. Read as a double, such a value is a NaN, so one
/// look at the result of a sum tells whether both operands were numbers.
class Value {
public:
    constexpr Value() = default;
    Value(String* string) : Value(Tag::kString, string) {}
    Value(Table* table) : Value(Tag::kTable, table) {}
    Value(Function* function) : Value(Tag::kFunction, function) {}
    Value(Userdata* userdata) : Value(Tag::kUserdata, userdata) {}
    Value(lua_State* thread) : Value(Tag::kThread, thread) {}

    static constexpr Value boolean(bool value) { return fromBits(value ? kTrue : kFalse); }
    /// For what our own arithmetic gave.
    static constexpr Value number(double value) { return fromBits(std::bit_cast<std::uint64_t>(value)); }
    /// For a double from outside, whose NaN could otherwise pass for an object.
    static constexpr Value foreignNumber(double value) { return value == value ? number(value) : fromBits(kNaN); }
    static Value pointer(const void* address) { return {Tag::kPointer, address}; }
    /// Stands in for a table key that was collected. It equals no value that a script can hold.
    static constexpr Value tombstone() { return fromBits(kTombstone); }

    bool isNil() const { return bits_ == kNil; }
    bool isTruthy() const { return bits_ < kFalse; }
    bool isNumber() const { return tag() < Tag::kString; }
    bool isString() const { return tag() == Tag::kString; }
    bool isTable() const { return tag() == Tag::kTable; }
    bool isFunction() const { return tag() == Tag::kFunction; }
    bool isUserdata() const { return tag() == Tag::kUserdata; }
    bool isThread() const { return tag() == Tag::kThread; }
    bool isPointer() const { return tag() == Tag::kPointer; }
    bool isBoolean() const { return bits_ == kTrue || bits_ == kFalse; }
    bool isObject() const { return tag() >= Tag::kString && tag() <= Tag::kThread; }

    /// One of the `LUA_T` codes.
    int type() const {
        if (isNumber()) return LUA_TNUMBER;
        if (isObject()) return LUA_TSTRING + static_cast<int>(tag()) - static_cast<int>(Tag::kString);
        if (isPointer()) return LUA_TLIGHTUSERDATA;
        return isNil() ? LUA_TNIL : LUA_TBOOLEAN;
    }

    /// A NaN when the value is no number.
    double asNumber() const { return std::bit_cast<double>(bits_); }
    String* asString() const { return address<String>(); }
    Table* asTable() const { return address<Table>(); }
    Function* asFunction() const { return address<Function>(); }
    Userdata* asUserdata() const { return address<Userdata>(); }
    lua_State* asThread() const { return address<lua_State>(); }
    Object* asObject() const { return address<Object>(); }
    void* asPointer() const { return toPointer<void>(static_cast<std::int64_t>(bits_ << kTagBits) >> kTagBits); }

    std::uint64_t bits() const { return bits_; }
    /// Identity, which for numbers is not equality: think of NaN and of the two zeros.
    bool is(Value other) const { return bits_ == other.bits_; }
    bool rawEquals(Value other) const { return isNumber() ? asNumber() == other.asNumber() : is(other); }

private:
    // The objects are in the order of their type codes.
    enum class Tag : std::uint32_t { kString = 0xFFF9, kTable, kFunction, kUserdata, kThread, kPointer };

    static constexpr int kTagBits = 16;
    static constexpr int kAddressBits = 48;
    static constexpr std::uint64_t kAddressMask = (std::uint64_t{1} << kAddressBits) - 1;
    static constexpr std::uint64_t kNaN = 0x7FF8'0000'0000'0000;
    static constexpr std::uint64_t kNil = ~std::uint64_t{0};
    static constexpr std::uint64_t kFalse = kNil - 1;
    static constexpr std::uint64_t kTrue = kNil - 2;
    static constexpr std::uint64_t kTombstone = kNil - 3;

    Value(Tag kind, const void* target)
        : bits_(static_cast<std::uint64_t>(kind) << kAddressBits |
                (reinterpret_cast<std::uintptr_t>(target) & kAddressMask)) {}

    static constexpr Value fromBits(std::uint64_t bits) {
        Value value;
        value.bits_ = bits;
        return value;
    }

    Tag tag() const { return static_cast<Tag>(bits_ >> kAddressBits); }

    template <typename T>
    T* address() const {
        return toPointer<T>(bits_ & kAddressMask);
    }

    template <typename T>
    static T* toPointer(std::uintptr_t bits) {
        return reinterpret_cast<T*>(bits);  // NOLINT(performance-no-int-to-ptr): that is the encoding.
    }

    std::uint64_t bits_ = kNil;
};

/// Sets the slots from `from` up to `to` to nil. The runs that a call clears are a few slots long, shorter than the
/// call of `memset` that the compiler would otherwise make of the loop.
inline void clearSlots(Value* from, const Value* to) {
    for (; from < to; ++from) {
        *from = Value();
        asm("" : "+r"(from));
    }
}

}  // namespace kestrel::lua
