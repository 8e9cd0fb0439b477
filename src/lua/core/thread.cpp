/*
 * Manages the two arrays behind a Lua thread, its value stack and its call frames, and the list of
 * upvalues that still point into the stack. A resize allocates a new array, copies what is kept
 * and redirects the pointers into the old one. `reserve` and `pushFrame` trigger growth, while
 * `shrink` and `endOverflow` give room back.
 */
#include "lua/core/thread.h"

#include <algorithm>
#include <memory>

#include "lua/core/errors.h"
#include "lua/core/universe.h"

using namespace kestrel::lua;

namespace {

constexpr std::ptrdiff_t kFirstStackSize = 2 * LUA_MINSTACK + 5;
constexpr std::ptrdiff_t kFirstFrameCount = 8;

// With a `firstSize` of 8, 32 slots with 7 in use become 16, but 16 stay 16. The halved array is
// less than half full, so the next push does not grow it again.
bool isWorthHalving(std::ptrdiff_t used, std::ptrdiff_t size, std::ptrdiff_t firstSize) {
    return 4 * used < size && size > 2 * firstSize;
}

}  // namespace

int Frame::currentPc() const {
    return std::max(0, static_cast<int>(pc - prototype().steps.data()) - 1);
}

void lua_State::open() {
    stack = universe.heap.allocateArray<Value>(kFirstStackSize);
    stackEnd = std::uninitialized_default_construct_n(stack, kFirstStackSize);
    top = stack;
    frames = universe.heap.allocateArray<Frame>(kFirstFrameCount);
    framesEnd = std::uninitialized_default_construct_n(frames, kFirstFrameCount);
    frame = frames;
    frame->base = frame->limit = stack;
}

void lua_State::close() {
    // Has to precede the release, since it copies values out of the stack.
    closeUpvalues(stack);
    universe.heap.releaseArray(stack, stackEnd - stack);
    universe.heap.releaseArray(frames, framesEnd - frames);
}

void lua_State::setTop(std::ptrdiff_t offset) {
    if (const std::ptrdiff_t missing = offset - offsetOf(top); missing > 0) {
        reserve(missing);
        std::fill_n(top, missing, Value());
    }
    top = stack + offset;
}

void lua_State::growStack(std::ptrdiff_t count) {
    const std::ptrdiff_t size = stackEnd - stack;
    resizeStack(size + std::max(size, count));
}

void lua_State::resizeStack(std::ptrdiff_t size) {
    auto* fresh = universe.heap.allocateArray<Value>(size);
    Value* copied = std::uninitialized_copy_n(stack, std::min(size, stackEnd - stack), fresh);
    std::uninitialized_default_construct(copied, fresh + size);

    // `offsetOf` measures from the old `stack`, so that member may change only after every pointer
    // has followed.
    const auto follow = [&](Value*& slot) { slot = fresh + offsetOf(slot); };
    follow(top);
    for (Frame* level = frames; level <= frame; ++level) {
        follow(level->base);
        follow(level->limit);
    }
    for (Upvalue* upvalue = openUpvalues; upvalue; upvalue = upvalue->nextOpen) follow(upvalue->slot);

    universe.heap.releaseArray(stack, stackEnd - stack);
    stack = fresh;
    stackEnd = fresh + size;
}

void lua_State::growFrames() {
    const std::ptrdiff_t count = framesEnd - frames;
    // The frames granted for the error handler have run out too.
    if (count > LUA_MAXCALLS) throwStatus(this, LUA_ERRERR);
    resizeFrames(2 * count);
    // Raised only after growing, so that the handler has frames to run in.
    if (2 * count > LUA_MAXCALLS) raiseError(this, "stack overflow");
}

void lua_State::resizeFrames(std::ptrdiff_t count) {
    auto* fresh = universe.heap.allocateArray<Frame>(count);
    Frame* copied = std::uninitialized_copy(frames, frame + 1, fresh);
    std::uninitialized_default_construct(copied, fresh + count);
    universe.heap.releaseArray(frames, framesEnd - frames);
    frames = fresh;
    frame = copied - 1;
    framesEnd = fresh + count;
}

void lua_State::endOverflow() {
    // With exactly the limit in place, the next overflow doubles the frames and raises the error
    // again.
    if (framesEnd - frames > LUA_MAXCALLS && depth() + 1 < LUA_MAXCALLS) resizeFrames(LUA_MAXCALLS);
}

void lua_State::shrink() {
    const std::ptrdiff_t frameCount = framesEnd - frames;
    if (isWorthHalving(depth(), frameCount, kFirstFrameCount)) resizeFrames(frameCount / 2);

    // A Lua frame's registers may reach above the top, so every limit counts as used.
    const Value* used = top;
    for (const Frame* level = frames; level <= frame; ++level) used = std::max<const Value*>(used, level->limit);
    if (isWorthHalving(offsetOf(used), stackEnd - stack, kFirstStackSize)) resizeStack((stackEnd - stack) / 2);
}

Upvalue* lua_State::capture(Value* slot) {
    // With open slots 9, 5 and 2, capturing 7 stops at the link to 5 and makes the list 9, 7, 5,
    // 2. `closeUpvalues` relies on this order.
    Upvalue** link = &openUpvalues;
    while (*link && (*link)->slot > slot) link = &(*link)->nextOpen;
    if (*link && (*link)->slot == slot) return *link;

    auto* upvalue = universe.create<Upvalue>();
    upvalue->slot = slot;
    upvalue->nextOpen = std::exchange(*link, upvalue);
    return upvalue;
}
