/*
 * Sets up the state that the threads of one Lua runtime share, and creates and frees its objects.
 * Each creator here takes memory from the counted heap and links the object at the head of a list:
 * threads and userdata have their own, the rest share `objects`. `destroy` works out an object's
 * size again from its kind and its own fields, so its formulas must match those of the creators.
 * Strings are left to the pool.
 */
#include "lua/core/universe.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace kestrel::lua {
namespace {

// Must keep the order of `Name`, because `open` copies entry by entry and `name` looks up by
// index. A missing entry would compile and leave an empty string at the end. Metamethod events
// have to stay within the first 16 places, since `eventIn` caches absence in a 16-bit mask;
// `__call` is at 14.
constexpr std::array<std::string_view, static_cast<std::size_t>(Name::kCount)> kNames = {"__index",
                                                                                         "__newindex",
                                                                                         "__gc",
                                                                                         "__mode",
                                                                                         "__eq",
                                                                                         "__add",
                                                                                         "__sub",
                                                                                         "__mul",
                                                                                         "__div",
                                                                                         "__pow",
                                                                                         "__unm",
                                                                                         "__lt",
                                                                                         "__le",
                                                                                         "__concat",
                                                                                         "__call",
                                                                                         "n",
                                                                                         "next",
                                                                                         "not enough memory",
                                                                                         "error in error handling"};

constexpr int kFirstNodesLog2 = 2;
constexpr int kFirstRegistrySlots = 4;
constexpr std::size_t kFirstGrowth = 4;

}  // namespace

void Universe::open() {
    // The universe is not allocated from its own heap, so its size is added by hand, with the pool
    // entered at `kCountedSize`.
    heap.charge(sizeof(Universe) - sizeof(StringPool) + StringPool::kCountedSize);
    // Making a table takes a thread, so the main thread starts without globals and gets them next.
    mainThread = createThread(nullptr);
    mainThread->globals = Table::create(mainThread, 0, kFirstNodesLog2);
    registry = Table::create(mainThread, kFirstRegistrySlots, kFirstNodesLog2);
    // Starts at the code for booleans, which leaves nil's entry null.
    for (Table*& metatable : std::span(typeMetatables).subspan(LUA_TBOOLEAN)) metatable = Table::create(mainThread);
    std::ranges::transform(kNames, names.begin(), [this](std::string_view text) { return intern(text); });
    // Comes last to measure everything made above: with 20 KB in use, the first collection is due
    // at 80 KB.
    threshold = kFirstGrowth * heap.bytesInUse();
}

// Threads go first, because closing one writes to its upvalues.
Universe::~Universe() {
    // The `exchange` reads `next` before `destroy` frees the object that holds it.
    for (Object* list : {threads, objects, userdata, awaitingFinalizer}) {
        while (list) destroy(std::exchange(list, list->next));
    }
}

Closure* Universe::createClosure(Prototype* prototype, Table* environment) {
    auto* closure = create<Closure>(Closure::sizeFor(prototype->upvalueCount));
    // The closure keeps its own count so that `destroy` can size it even when the prototype was
    // freed first.
    closure->upvalueCount = prototype->upvalueCount;
    closure->prototype = prototype;
    closure->environment = environment;
    return closure;
}

Native* Universe::createNative(lua_CFunction entry, std::span<const Value> upvalues) {
    auto* native = create<Native>(Native::sizeFor(upvalues.size()));
    native->upvalueCount = static_cast<std::uint32_t>(upvalues.size());
    native->entry = entry;
    // The space behind the header is raw memory, so the values are constructed there, not
    // assigned.
    std::uninitialized_copy(upvalues.begin(), upvalues.end(), native->upvalues().begin());
    return native;
}

Userdata* Universe::createUserdata(std::size_t blockSize) {
    // Without this check the sum could wrap: a block 10 bytes short of the maximum plus a 40-byte
    // header would ask for just 29 bytes.
    if (blockSize > std::numeric_limits<std::size_t>::max() - sizeof(Userdata)) heap.fail();
    auto* made = adopt(new (heap.allocate(sizeof(Userdata) + blockSize)) Userdata, userdata);
    made->blockSize = blockSize;
    return made;
}

lua_State* Universe::createThread(Table* globals) {
    // The thread joins its list before it has stacks, so the destructor still finds it if `open`
    // throws.
    auto* thread = adopt(new (heap.allocate(sizeof(lua_State))) lua_State(*this), threads);
    thread->globals = globals;
    thread->open();
    return thread;
}

void Universe::destroy(Object* object) {
    switch (object->kind) {
        case Kind::kTable: static_cast<Table*>(object)->releaseParts(heap); return heap.release(object, sizeof(Table));
        case Kind::kClosure: return heap.release(object, Closure::sizeFor(static_cast<Closure*>(object)->upvalueCount));
        case Kind::kNative: return heap.release(object, Native::sizeFor(static_cast<Native*>(object)->upvalueCount));
        case Kind::kUpvalue: return heap.release(object, sizeof(Upvalue));
        case Kind::kUserdata: return heap.release(object, sizeof(Userdata) + static_cast<Userdata*>(object)->blockSize);
        case Kind::kThread: static_cast<lua_State*>(object)->close(); return heap.release(object, sizeof(lua_State));
        case Kind::kPrototype:
            // A prototype has charged the heap for more than its own size. That amount must be
            // read before the destructor runs, which the other kinds go without.
            heap.refund(static_cast<Prototype*>(object)->chargedBytes);
            std::destroy_at(static_cast<Prototype*>(object));
            return heap.release(object, sizeof(Prototype));
        case Kind::kString: return;
    }
}

}  // namespace kestrel::lua
