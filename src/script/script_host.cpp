/*
 * Drives the Lua coroutine Main one resume at a time and records why it stopped. A native that is
 * about to yield sets `yieldKind_`, and `resumeMain` turns that into `state_` once `lua_resume` is
 * back. `tick`, `deliver`, `runInMain` and `resumeSuspended` look at `state_` to decide whether
 * Main may be resumed; the values they push become the results of the pending yield. Commands run
 * on threads of their own, which a registry table lists so that their waits count as Main's.
 */
#include "script/script_host.h"

#include <utility>

#include "lua/helpers.h"
#include "script/loader.h"
#include "script/lua_style.h"
#include "script/message_userdata.h"
#include "script/native.h"
#include "sdk/user/user_store.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

// A yield cannot cross a C function such as `pcall` or a `table.sort` comparison, so one C frame
// farther up is enough to refuse. Level 0 is the asking native, itself a C function, so the walk
// starts at 1.
bool isCallerYieldable(lua_State* L) {
    lua_Debug call;
    for (int level = 1; lua_getstack(L, level, &call); ++level) {
        lua_getinfo(L, "S", &call);
        if (std::string_view(call.what) == "C") return false;
    }
    return true;
}

/// The threads in which the prelude runs Main's commands: a table in the registry, under this key, of each thread by
/// its address. Its values are weak, so a thread's entry goes when the thread does.
const char kCommandThreadsKey = 0;

void pushCommandThreads(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kCommandThreadsKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    pushString(L, "__mode");
    pushString(L, "v");
    lua_rawset(L, -3);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<char*>(&kCommandThreadsKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

bool isCommandThread(lua_State* L) {
    const StackGuard guard(L);
    pushCommandThreads(L);
    lua_pushlightuserdata(L, L);
    lua_rawget(L, -2);
    return lua_tothread(L, -1) == L;
}

}  // namespace

ScriptHost::ScriptHost(ScriptContext& context) : context_(context) {
    context_.host = this;
    context_.windows.scriptSink = this;
    setTracebackTarget(context_.luaThread(), this);
}

ScriptHost::~ScriptHost() {
    setTracebackTarget(context_.luaThread(), nullptr);
    context_.windows.scriptSink = nullptr;
    context_.host = nullptr;
}

void ScriptHost::tick(double nowMs) {
    context_.clock.nowMs = nowMs;
    ++context_.clock.frame;
    if (context_.world) context_.world->tick(nowMs);

    // The frame was advanced above, so a wait begun in frame 7, even with a timeout of 0, times
    // out in frame 8 at the earliest. A wait that begins while the world ticks has this frame in
    // `waitFrame_` and goes on.
    const bool timedOut = wakeMs_ && nowMs >= *wakeMs_ && waitFrame_ < context_.clock.frame;
    if (state_ == MainState::kYielded || (state_ == MainState::kWaitingForMessage && timedOut)) resumeMain(0);
}

bool ScriptHost::isGlobalFunction(std::string_view name) const {
    return context_.global(name).isFunction();
}

bool ScriptHost::isGlobalTrue(std::string_view name) const {
    return !name.empty() && context_.global(name).isTrue();
}

void ScriptHost::resumeMain(int argumentCount) {
    ++resumes_;
    state_ = MainState::kRunning;
    // Cleared first, so that a kind found after `lua_resume` was set during this very resume.
    yieldKind_.reset();
    if (lua_resume(mainThread_, argumentCount) != 0) {
        // The error value lies on Main's own stack, so it must be read before `endMain` lets the
        // thread go.
        reportMainDeath();
        endMain();
    } else if (yieldKind_) {
        state_ = *yieldKind_;
        // Drops the yielded values, so that the arguments of the next resume start on an empty
        // stack.
        lua_settop(mainThread_, 0);
        if (state_ != MainState::kSuspended) suspendToken_ = 0;
    } else {
        context_.log.log("[script] Main returned");
        returned_ = true;
        endMain();
    }
}

void ScriptHost::endMain() {
    mainThread_ = nullptr;
    main_.reset();
    state_ = MainState::kDead;
}

bool ScriptHost::isYieldableMain(lua_State* L) const {
    if (!mainThread_ || (L != mainThread_ && !isCommandThread(L))) return false;
    return isCallerYieldable(L);
}

int ScriptHost::commandThread(NativeCall& call) {
    lua_State* L = call.lua();
    lua_settop(L, 1);
    lua_State* thread = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, thread, 1);
    // Only a command of Main waits as Main does; elsewhere the thread is a plain coroutine.
    if (ScriptHost* host = call.context().host; host && host->isYieldableMain(L)) {
        pushCommandThreads(L);
        lua_pushlightuserdata(L, thread);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    return 1;
}

// Left in place, the kind would pass for that of Main's next plain yield, because `yieldMain` does
// not replace one that is set.
int ScriptHost::commandFailed(NativeCall& call) {
    lua_State* L = call.lua();
    lua_settop(L, 1);
    if (ScriptHost* host = call.context().host) {
        // A wait that the error cut short never reached the host.
        host->yieldKind_.reset();
        host->logLuaError(L);
    }
    return 0;
}

// Without an argument Main waits until something is delivered; with 250 at clock 1000, `wakeMs_`
// becomes 1250. A negative or non-numeric argument counts as 0. A caller that is neither Main nor
// one of its command threads yields as well, but leaves the host's state alone.
int ScriptHost::handleGetMessage(NativeCall& call) {
    lua_State* L = call.lua();
    const ScriptClock& clock = call.context().clock;
    if (ScriptHost* host = call.context().host; host && host->isYieldableMain(L)) {
        host->yieldKind_ = MainState::kWaitingForMessage;
        host->waitFrame_ = clock.frame;
        host->wakeMs_.reset();
        // It is the count that matters: an explicit nil is a timeout of 0, on which the prelude's loops poll.
        if (call.argumentCount() == 1) {
            const double timeoutMs = lua_tonumber(L, 1);
            host->wakeMs_ = clock.nowMs + (timeoutMs > 0 ? timeoutMs : 0);
        }
    }
    pushGlobal(L, "gYieldResult");
    return lua_yield(L, 1);
}

int ScriptHost::yieldMain(NativeCall& call) {
    if (ScriptHost* host = call.context().host; host && host->isYieldableMain(call.lua())) {
        // When a command's thread waits, Main passes the wait up through this yield and keeps its kind.
        if (!host->yieldKind_) host->yieldKind_ = MainState::kYielded;
    }
    return lua_yield(call.lua(), call.argumentCount());
}

// The counter is raised before use, so tokens start at 1 and 0 is free to mean a refusal. A token
// works once the native has yielded: until then `state_` is `kRunning` and `resumeSuspended` turns
// it down.
std::uint64_t ScriptHost::suspendMain(lua_State* L) {
    if (!isYieldableMain(L)) return 0;
    yieldKind_ = MainState::kSuspended;
    suspendToken_ = ++suspendCounter_;
    return suspendToken_;
}

bool ScriptHost::resumeSuspended(std::uint64_t token, bool value) {
    if (state_ != MainState::kSuspended || token != suspendToken_) return false;
    // Cleared before the resume, during which Main may suspend again and be given a new token.
    suspendToken_ = 0;
    pushValue(mainThread_, value);
    resumeMain(1);
    return true;
}

void ScriptHost::deliver(const ui::Message* message, const LuaRef* command) {
    switch (state_) {
        case MainState::kWaitingForMessage:
            // Main takes the message as the first result and the command as the second, so a
            // command that comes alone needs a `kCommandOnly` message in the first place.
            pushMessage(mainThread_, message ? *message : ui::Message{.type = ui::kCommandOnly});
            if (command) command->push(mainThread_);
            return resumeMain(command ? 2 : 1);
        case MainState::kYielded:
        case MainState::kSuspended:
            if (command) call(*command);
            return;
        case MainState::kDead:
            if (!std::exchange(deadNoticeLogged_, true)) {
                context_.log.log("[script] Main is not running; messages are only queued");
            }
            [[fallthrough]];
        case MainState::kNotStarted:
        case MainState::kRunning: return queueForMain(message, command);
    }
}

void ScriptHost::queueForMain(const ui::Message* message, const LuaRef* command) {
    if (message) {
        lua_State* L = context_.luaThread();
        const StackGuard guard(L);
        pushMessage(L, *message);
        context_.global(kMessageQueue).append(LuaValue(context_.lua, L, -1));
    }
    if (command) context_.global(kCommandQueue).append(*command);
}

void ScriptHost::runInMain(const LuaRef& function) {
    if (state_ != MainState::kWaitingForMessage) {
        call(function);
        return;
    }
    lua_pushnil(mainThread_);
    function.push(mainThread_);
    resumeMain(2);
}

bool ScriptHost::call(const LuaRef& function) {
    return context_.call(function).has_value();
}

void ScriptHost::runString(std::string_view code) {
    lua_State* L = context_.luaThread();
    const bool compiled = loadChunk(L, code, "string") == 0;
    if (!compiled) logLuaError(L);
    // After a failed compile this refers to the error message instead, so the one pop below fits
    // both cases.
    const LuaRef function(context_.lua, L, -1);
    lua_pop(L, 1);
    if (compiled) runInMain(function);
}

std::string ScriptHost::userPref(const std::string& key, const std::string& fallback) {
    return context_.userStore ? context_.userStore->pref(key, fallback) : fallback;
}

// `use` runs exactly once, with null when the global is not a table. The style lives in this
// call's frame, so the pointer must not be kept.
void ScriptHost::withTable(const char* global, const std::function<void(const ui::Style*)>& use) {
    lua_State* L = context_.luaThread();
    const StackGuard guard(L);
    pushGlobal(L, global);
    if (!lua_istable(L, -1)) return use(nullptr);
    const LuaStyle style(L, -1, &context_.lua);
    use(&style);
}

void ScriptHost::setGlobalString(const char* name, std::string_view value) {
    context_.setGlobal(name, value);
}

}  // namespace kestrel::script
