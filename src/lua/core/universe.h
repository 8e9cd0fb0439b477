#pragma once

#include <array>
#include <new>
#include <utility>

#include "lua/core/heap.h"
#include "lua/core/string_pool.h"
#include "lua/core/table.h"
#include "lua/core/thread.h"

namespace kestrel::lua {

/// The strings that the runtime looks up by itself: the metamethods' events, then the others.
enum class Name : std::uint8_t {
    kIndex,
    kNewIndex,
    kGc,
    kMode,
    kEq,
    kAdd,
    kSub,
    kMul,
    kDiv,
    kPow,
    kUnm,
    kLt,
    kLe,
    kConcat,
    kCall,
    kSize,
    kNext,
    kOutOfMemory,
    kErrorInHandler,
    kCount,
};

/// What a main thread and its coroutines share. It owns every object.
class Universe {
public:
    static constexpr int kTypeCount = LUA_TTHREAD + 1;

    /// Throws `std::bad_alloc` when memory runs out, and so does `open`.
    Universe() = default;
    ~Universe();
    Universe(const Universe&) = delete;
    Universe& operator=(const Universe&) = delete;

    /// Makes the main thread and everything else that exists from the start.
    void open();

    // Nothing here collects: a new object is safe until the next `collectIfDue`.

    template <typename T>
    T* create(std::size_t size = sizeof(T)) {
        return adopt(new (heap.allocate(size)) T, objects);
    }

    String* intern(std::string_view text) { return strings.intern(text, epoch); }
    /// The caller fills the upvalues.
    Closure* createClosure(Prototype* prototype, Table* environment);
    Native* createNative(lua_CFunction entry, std::span<const Value> upvalues);
    Userdata* createUserdata(std::size_t blockSize);
    lua_State* createThread(Table* globals);

    /// For an object that is on no list any more.
    void destroy(Object* object);

    String* name(Name which) const { return names[static_cast<std::size_t>(which)]; }

    /// The field of a metatable, which may be null. Remembers that it is absent.
    Value eventIn(Table* metatable, Name event) const {
        const auto bit = static_cast<std::uint16_t>(1U << static_cast<unsigned>(event));
        if (!metatable || (metatable->absentEvents & bit)) return {};
        const Value handler = metatable->getString(name(event));
        if (handler.isNil()) metatable->absentEvents |= bit;
        return handler;
    }

    /// The thread of the innermost protected call, if any.
    lua_State* catcher = nullptr;
    Heap heap{catcher};
    StringPool strings{heap};
    /// A collection is due when the heap holds this many bytes.
    std::size_t threshold = 0;
    bool collectAtEveryChance = false;
    std::uint8_t epoch = 0;
    /// Calls from C++ and resumes in progress on all threads, which share one machine stack.
    int hostDepth = 0;

    // Each list has its newest object first.
    Object* objects = nullptr;
    Object* userdata = nullptr;
    Object* threads = nullptr;
    /// Unreachable userdata whose finalisers have yet to run, in that order. They are on no other list.
    Object* awaitingFinalizer = nullptr;
    bool runningFinalizers = false;

    lua_State* mainThread = nullptr;
    Table* registry = nullptr;
    /// By type code. Nil has none, and tables and full userdata have their own.
    std::array<Table*, kTypeCount> typeMetatables = {};
    std::array<String*, static_cast<std::size_t>(Name::kCount)> names = {};

private:
    template <typename T>
    T* adopt(T* object, Object*& list) {
        object->kind = T::kKind;
        object->epoch = epoch;
        object->next = std::exchange(list, object);
        return object;
    }
};

}  // namespace kestrel::lua
