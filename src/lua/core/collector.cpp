#include "lua/core/collector.h"

#include "lua/core/calls.h"
#include "lua/core/marker.h"
#include "lua/core/scoped_value.h"

namespace kestrel::lua {
namespace {

/// Moves the unmarked userdata that have a finaliser to the end of the queue. Returns the bytes that they hold.
std::size_t queueFinalizers(Universe& universe) {
    Object** queueEnd = &universe.awaitingFinalizer;
    while (*queueEnd) queueEnd = &(*queueEnd)->next;

    std::size_t bytes = 0;
    for (Object** link = &universe.userdata; *link;) {
        auto* userdata = static_cast<Userdata*>(*link);
        if (userdata->epoch == universe.epoch || userdata->finalized ||
            universe.eventIn(userdata->metatable, Name::kGc).isNil()) {
            link = &userdata->next;
            continue;
        }
        *link = std::exchange(userdata->next, nullptr);
        *queueEnd = userdata;
        queueEnd = &userdata->next;
        bytes += sizeof(Userdata) + userdata->blockSize;
    }
    return bytes;
}

/// Returns the bytes that only live on for their finalisers.
std::size_t markLiveObjects(lua_State* L) {
    Universe& universe = L->universe;
    ++universe.epoch;
    Marker marker(universe);
    marker.markRoots(L);
    // A userdata that awaits its finaliser is gone as a weak value, but still finds its data as a weak key.
    marker.clearWeakValues();
    const std::size_t doomedBytes = queueFinalizers(universe);
    marker.markList(universe.awaitingFinalizer);
    marker.clearWeakValues();
    marker.clearKeys();
    return doomedBytes;
}

void sweep(Universe& universe, Object*& list) {
    const std::uint8_t epoch = universe.epoch;
    for (Object** link = &list; *link;) {
        if ((*link)->epoch == epoch) {
            link = &(*link)->next;
        } else {
            universe.destroy(std::exchange(*link, (*link)->next));
        }
    }
}

void runFinalizers(lua_State* L) {
    Universe& universe = L->universe;
    const ScopedValue running(universe.runningFinalizers, true);
    const ScopedValue noHooks(L->hook.allowed, false);
    while (auto* userdata = static_cast<Userdata*>(universe.awaitingFinalizer)) {
        universe.awaitingFinalizer = userdata->next;
        userdata->next = std::exchange(universe.userdata, userdata);
        userdata->finalized = true;
        const Value finalizer = universe.eventIn(userdata->metatable, Name::kGc);
        if (!finalizer.isNil()) callValue(L, finalizer, userdata);
    }
}

}  // namespace

void collect(lua_State* L) {
    Universe& universe = L->universe;
    const std::size_t doomedBytes = markLiveObjects(L);
    // Threads go first, because closing one writes to its upvalues.
    sweep(universe, universe.threads);
    sweep(universe, universe.objects);
    sweep(universe, universe.userdata);
    universe.strings.sweep(universe.epoch);

    for (Object* thread = universe.threads; thread; thread = thread->next) static_cast<lua_State*>(thread)->shrink();
    universe.threshold = universe.collectAtEveryChance ? 0 : 2 * universe.heap.bytesInUse() - doomedBytes;

    // `L` may be a suspended coroutine that is being handed a value, where no error could be caught.
    if (universe.awaitingFinalizer && !universe.runningFinalizers) {
        const ScopedValue keepAlive(L->hostCalls, L->hostCalls + 1);
        runFinalizers(universe.catcher ? universe.catcher : universe.mainThread);
    }
}

void finalizeEverything(Universe& universe) {
    lua_State* L = universe.mainThread;
    L->closeUpvalues(L->stack);
    ++universe.epoch;
    queueFinalizers(universe);
    // A finaliser that keeps making new userdata must not keep the universe open.
    universe.threshold = std::numeric_limits<std::size_t>::max();
    while (universe.awaitingFinalizer) {
        L->frame = L->frames;
        L->top = L->stack;
        runProtected(L, 0, lua_State::kNoHandler, [L] { runFinalizers(L); });
    }
}

}  // namespace kestrel::lua
