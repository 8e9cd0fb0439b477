#pragma once

#include <cstddef>

#include "lua/core/objects.h"
#include "lua/core/prototype.h"

namespace kestrel::lua {

class Universe;

/// One call in progress. The first frame of a thread is the host's and has no function.
struct Frame {
    bool isLua() const { return pc != nullptr; }
    Closure* closure() const { return function->asClosure(); }
    const Prototype& prototype() const { return *closure()->prototype; }
    /// The index of the instruction that a Lua frame is running.
    int currentPc() const;

    /// The first argument. The results go to the slot below it, where the function was.
    Value* base = nullptr;
    /// The end of a Lua function's registers.
    Value* limit = nullptr;
    Function* function = nullptr;
    /// The next step, as of the last time that the interpreter let other code run. Null for a native.
    const Step* pc = nullptr;
    /// How many frames this one has replaced.
    int tailCalls = 0;
    std::int16_t wantedResults = 0;
    /// The interpreter that runs this frame stops when it returns.
    bool returnsToHost = false;
};

struct HookState {
    lua_Hook function = nullptr;
    int mask = 0;
    int period = 0;
    int countdown = 0;
    /// False while a hook or a finaliser runs.
    bool allowed = true;
    /// The hook has seen the next instruction already, and yielded.
    bool resuming = false;
};

}  // namespace kestrel::lua

/// The stack and the frames move when they grow and in any collection, so a pointer into either is good only until
/// something is pushed, called or collected. Every slot holds a live value at all times, also above the top: a
/// collection clears what it does not mark.
struct lua_State : kestrel::lua::Object {
    using Value = kestrel::lua::Value;
    using Frame = kestrel::lua::Frame;

    static constexpr kestrel::lua::Kind kKind = kestrel::lua::Kind::kThread;
    static constexpr std::ptrdiff_t kNoHandler = -1;
    static constexpr std::ptrdiff_t kHandlerRunning = -2;

    explicit lua_State(kestrel::lua::Universe& owner) : universe(owner) {}

    /// Gives the new thread its stacks.
    void open();
    /// Closes the upvalues and frees the stacks.
    void close();

    /// Makes room for that many values above the top.
    void reserve(std::ptrdiff_t count) {
        if (stackEnd - top < count) [[unlikely]] {
            growStack(count);
        }
    }

    void push(Value value) {
        reserve(1);
        *top++ = value;
    }

    Value pop() { return *--top; }

    /// Drops values or adds nils until the top is at that offset.
    void setTop(std::ptrdiff_t offset);
    std::ptrdiff_t offsetOf(const Value* slot) const { return slot - stack; }

    /// Raises "stack overflow" beyond `LUA_MAXCALLS`, and leaves as many frames again for the error handler.
    Frame& pushFrame() {
        if (frame + 1 == framesEnd) [[unlikely]] {
            growFrames();
        }
        return *++frame;
    }

    int depth() const { return static_cast<int>(frame - frames); }
    /// Takes back the frames that a stack overflow granted.
    void endOverflow();
    /// Halves what is mostly unused.
    void shrink();

    kestrel::lua::Upvalue* capture(Value* slot);

    void closeUpvalues(const Value* from) {
        while (openUpvalues && openUpvalues->slot >= from) {
            openUpvalues->closed = *openUpvalues->slot;
            openUpvalues->slot = &openUpvalues->closed;
            openUpvalues = openUpvalues->nextOpen;
        }
    }

    bool suspended = false;
    /// The first free slot. While a Lua function runs it is only set for those who need it.
    Value* top = nullptr;
    Value* stack = nullptr;
    Value* stackEnd = nullptr;
    Frame* frame = nullptr;
    Frame* frames = nullptr;
    Frame* framesEnd = nullptr;
    /// From the highest slot down.
    kestrel::lua::Upvalue* openUpvalues = nullptr;
    kestrel::lua::Universe& universe;
    kestrel::lua::Table* globals = nullptr;
    /// The offset of the error handler of the innermost protected call, or one of the two constants.
    std::ptrdiff_t handler = kNoHandler;
    int protectedCalls = 0;
    /// Calls made from C++ that have not returned. A yield cannot pass them.
    int hostCalls = 0;
    kestrel::lua::HookState hook;

private:
    void growStack(std::ptrdiff_t count);
    void growFrames();
    void resizeStack(std::ptrdiff_t size);
    void resizeFrames(std::ptrdiff_t count);
};
