#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lua/core/value.h"

/// What lives on a universe's heap, apart from tables, prototypes and threads, which have files of their own.
namespace kestrel::lua {

struct Prototype;

enum class Kind : std::uint8_t { kString, kTable, kClosure, kNative, kUserdata, kThread, kPrototype, kUpvalue };

struct Object {
    /// The next of the list that owns this object.
    Object* next = nullptr;
    Kind kind = Kind::kString;
    /// The number of the last collection that found the object alive.
    std::uint8_t epoch = 0;
};

/// Interned, so equal strings are one object. The bytes and a zero follow the record.
struct String : Object {
private:
    /// 0 until worked out. The rare string whose hash is 0 has it worked out each time.
    std::uint32_t hash_ = 0;

public:
    static constexpr Kind kKind = Kind::kString;
    static constexpr std::size_t sizeFor(std::size_t length) { return sizeof(String) + length + 1; }

    char* bytes() { return reinterpret_cast<char*>(this + 1); }
    const char* text() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view view() const { return {text(), length}; }

    /// Places the string among the nodes of a table, and so decides the order of `next`. Most strings never become
    /// keys, so it is worked out when first asked for.
    std::uint32_t hash() {
        if (hash_ == 0) [[unlikely]] {
            learnHash();
        }
        return hash_;
    }

    std::size_t length = 0;

private:
    void learnHash();
};

/// The block follows the record.
struct alignas(std::max_align_t) Userdata : Object {
    static constexpr Kind kKind = Kind::kUserdata;

    void* block() { return this + 1; }

    bool finalized = false;
    Table* metatable = nullptr;
    std::size_t blockSize = 0;
};

/// A captured local. It is open, and points into a stack, until the local's scope ends.
struct Upvalue : Object {
    static constexpr Kind kKind = Kind::kUpvalue;

    Value* slot = nullptr;
    Value closed;
    Upvalue* nextOpen = nullptr;
};

struct Closure;
struct Native;

/// The upvalues follow the record of either kind of function.
struct Function : Object {
    bool isClosure() const { return kind == Kind::kClosure; }
    Closure* asClosure();
    Native* asNative();

    std::uint32_t upvalueCount = 0;
};

struct Closure : Function {
    static constexpr Kind kKind = Kind::kClosure;
    static constexpr std::size_t sizeFor(std::size_t upvalues) { return sizeof(Closure) + upvalues * sizeof(void*); }

    std::span<Upvalue*> upvalues() { return {reinterpret_cast<Upvalue**>(this + 1), upvalueCount}; }

    Prototype* prototype = nullptr;
    Table* environment = nullptr;
};

struct Native : Function {
    static constexpr Kind kKind = Kind::kNative;
    static constexpr std::size_t sizeFor(std::size_t upvalues) { return sizeof(Native) + upvalues * sizeof(Value); }

    /// Marks the two iterators whose work a generic `for` does itself, without a call.
    enum class Iterator : std::uint8_t { kNone, kPairs, kList };

    std::span<Value> upvalues() { return {reinterpret_cast<Value*>(this + 1), upvalueCount}; }

    lua_CFunction entry = nullptr;
    Iterator iterator = Iterator::kNone;
};

inline Closure* Function::asClosure() {
    return static_cast<Closure*>(this);
}

inline Native* Function::asNative() {
    return static_cast<Native*>(this);
}

/// Null unless the value is a function written in Lua.
inline Closure* closureOf(Value value) {
    return value.isFunction() && value.asFunction()->isClosure() ? value.asFunction()->asClosure() : nullptr;
}

/// Null unless the value is a native.
inline Native* nativeOf(Value value) {
    return value.isFunction() && !value.asFunction()->isClosure() ? value.asFunction()->asNative() : nullptr;
}

}  // namespace kestrel::lua
