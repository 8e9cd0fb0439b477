/*
 * Opens and closes the interpreter, runs and loads code, and steers the collector. Calls that must
 * not let an error escape go through `runProtected`, which gets the stack as offsets and returns a
 * status. The universe owns everything: `lua_open` gives it up to the caller as its main thread,
 * and `lua_close` takes it back through any thread's reference.
 */
#include <memory>
#include <string>

#include "lua/api/indices.h"
#include "lua/chunk/format.h"
#include "lua/chunk/loader.h"
#include "lua/chunk/writer.h"
#include "lua/compiler/parser.h"
#include "lua/core/calls.h"
#include "lua/core/errors.h"
#include "lua/strain.h"

using namespace kestrel::lua;

namespace {

constexpr int kKilobyteShift = 10;
// Shifted down to kilobytes this is 4194303, which fits an int.
constexpr std::size_t kLargestThreshold = 0xFFFF'FFFF;

std::string readToEnd(lua_Chunkreader reader, void* data) {
    std::string text;
    for (;;) {
        std::size_t size = 0;
        // The reader gets a null state, so it must work from `data` alone. Its block is copied
        // before the next call and may be reused.
        const char* block = reader(nullptr, data, &size);
        if (!block || size == 0) return text;
        text.append(block, size);
    }
}

Prototype* translate(lua_State* L, std::string_view text, std::string_view chunkName) {
    // The first byte alone decides; an empty text goes to the parser.
    if (text.starts_with(chunk::kSignature.front())) return loadChunk(L, text, chunkName);
    return Parser::compile(L, text, L->universe.intern(chunkName));
}

int kilobytesIn(std::size_t bytes) {
    return static_cast<int>(std::min(bytes, kLargestThreshold) >> kKilobyteShift);
}

}  // namespace

lua_State* lua_open() {
    try {
        auto universe = std::make_unique<Universe>();
        universe->open();
        // Released only once opening has succeeded; until then a failed allocation destroys what
        // was built.
        return universe.release()->mainThread;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void lua_close(lua_State* L) {
    const std::unique_ptr<Universe> universe(&L->universe);
    // Finalizers need a whole universe, so they run before it is destroyed.
    finalizeEverything(*universe);
}

lua_State* lua_newthread(lua_State* L) {
    lua_State* thread = L->universe.createThread(L->globals);
    pushNew(L, thread);
    return thread;
}

void lua_call(lua_State* L, int arguments, int results) {
    // The function lies right below its arguments.
    call(L, L->top - arguments - 1, results);
}

int lua_pcall(lua_State* L, int arguments, int results, int handler) {
    const Value* handlerSlot = slotAt(L, handler);
    // Offsets stay good when the stack moves during the call, where pointers would not. Handler 0
    // names no slot and so means none.
    return runProtected(L, L->offsetOf(L->top) - arguments - 1,
                        handlerSlot ? L->offsetOf(handlerSlot) : lua_State::kNoHandler,
                        [=] { lua_call(L, arguments, results); });
}

int lua_load(lua_State* L, lua_Chunkreader reader, void* data, const char* chunkName) {
    return runProtected(L, L->offsetOf(L->top), lua_State::kNoHandler, [=] {
        // The name and the text may be those of strings that only the caller's C++ code knows.
        const std::string name = chunkName ? chunkName : "?";
        const std::string text = readToEnd(reader, data);
        // Collects before translating, while there is no new prototype yet that the stack does not
        // hold.
        collectIfDue(L);
        L->push(L->universe.createClosure(translate(L, text, name), L->globals));
    });
}

int lua_dump(lua_State* L, lua_Chunkwriter writer, void* data) {
    const Closure* closure = closureOf(valueAt(L, -1));
    // Only a Lua function without upvalues can be written, as the chunk holds just its prototype.
    // It stays on the stack.
    if (!closure || closure->upvalueCount != 0) return 0;
    const kestrel::Bytes bytes = writeChunk(*closure->prototype);
    writer(L, bytes.data(), bytes.size(), data);
    return 1;
}

int lua_error(lua_State* L) {
    raiseValue(L);
}

int lua_resume(lua_State* L, int arguments) {
    return resume(L, arguments);
}

int lua_yield(lua_State* L, int results) {
    yield(L, results);
    // For the native to return in its turn, as in `return lua_yield(L, n)`.
    return -1;
}

int lua_getgccount(lua_State* L) {
    return kilobytesIn(L->universe.heap.bytesInUse());
}

int lua_getgcthreshold(lua_State* L) {
    return kilobytesIn(L->universe.threshold);
}

void lua_setgcthreshold(lua_State* L, int kilobytes) {
    // Going through unsigned makes a negative count a huge one, which is then cut to the largest
    // threshold.
    const std::size_t bytes = std::size_t{static_cast<unsigned>(kilobytes)} << kKilobyteShift;
    L->universe.threshold = std::min(bytes, kLargestThreshold);
    // The heap may already be past the new threshold.
    collectIfDue(L);
}

void kestrel::script::limitMemory(lua_State* L, std::size_t bytes) {
    L->universe.heap.setLimit(bytes);
}

void kestrel::script::collectAtEveryChance(lua_State* L) {
    L->universe.collectAtEveryChance = true;
    L->universe.threshold = 0;
}
