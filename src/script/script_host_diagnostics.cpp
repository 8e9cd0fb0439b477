/*
 * Turns script errors and the state of Main into text for the log and for the report that
 * `describe` builds. The error hook stores Main's call stack in `traceback_`, which
 * `reportMainDeath` and `describe` use later. The hook finds its host through a registry entry
 * that `setTracebackTarget` writes, so each Lua state can name its own.
 */
#include "lua/lua.h"
#include "script/script_context.h"
#include "script/script_host.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

// Keeps the text short after a runaway recursion: the innermost 40 calls are listed and the rest
// left out.
constexpr int kMaxTracebackLevels = 40;

/// The error hook serves the whole process, so it finds the host in the registry, under the hook's own address.
void pushHostKey(lua_State* L) {
    lua_pushlightuserdata(L, &lua_errorhook);
}

std::string errorText(lua_State* L) {
    return toText(L, -1).value_or("(error object is not a string)");
}

std::string describeCallStack(lua_State* L) {
    std::string text;
    lua_Debug call;
    for (int level = 0; level < kMaxTracebackLevels && lua_getstack(L, level, &call); ++level) {
        // A C function has no current line and shows -1 there.
        lua_getinfo(L, "Sln", &call);
        text += format("  #%d %s:%d in %s '%s' (%s)\n", level, call.short_src, call.currentline,
                       call.namewhat ? call.namewhat : "", call.name ? call.name : "?", call.what ? call.what : "?");
    }
    return text;
}

std::string stateText(MainState state) {
    switch (state) {
        case MainState::kNotStarted: return "not started";
        case MainState::kRunning: return "running (inside a resume)";
        case MainState::kWaitingForMessage: return "suspended in WaitForMessage (HandleGetMessage)";
        case MainState::kYielded: return "suspended in a plain yield (Pause/Yield)";
        case MainState::kSuspended: return "suspended by a native (waiting for a resume)";
        case MainState::kDead: break;
    }
    return "dead";
}

std::string describeQueue(const ScriptContext& context, const char* name) {
    const LuaValue queue = context.global(name);
    return queue.isTable() ? format("Lua %s: %d entries\n", name, queue.size())
                           : format("Lua %s: (not a table)\n", name);
}

}  // namespace

// A null host is stored as a null light userdata. The hook stays installed and then does nothing
// beyond the lookup.
void ScriptHost::setTracebackTarget(lua_State* L, ScriptHost* host) {
    pushHostKey(L);
    lua_pushlightuserdata(L, host);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_errorhook = captureMainTraceback;
}

void ScriptHost::captureMainTraceback(lua_State* failing, int status) {
    // Even one more slot on the stack may be too much then.
    if (status == LUA_ERRMEM) return;
    pushHostKey(failing);
    lua_rawget(failing, LUA_REGISTRYINDEX);
    auto* host = static_cast<ScriptHost*>(lua_touserdata(failing, -1));
    lua_pop(failing, 1);
    // Errors in other threads, those of Main's commands included, leave `traceback_` as it was.
    if (host && host->mainThread_ == failing) host->traceback_ = describeCallStack(failing);
}

void ScriptHost::logLuaError(lua_State* L) {
    context_.log.log("[lua-error] " + errorText(L));
    ++errors_;
    // The error is also counted on the window that is the top modal one at this moment.
    ++context_.windows.topModal()->luaErrors;
}

void ScriptHost::reportMainDeath() {
    lastError_ = errorText(mainThread_);
    logLuaError(mainThread_);
    // The dash is that of Windows-1252.
    context_.log.log("[script] Main died: " + lastError_ + " \x97 the game will no longer respond");
    // This also keeps `size() - 1` below from wrapping around. The cut there drops the newline
    // that `describeCallStack` puts after its last line.
    if (traceback_.empty()) return;
    context_.log.log("[script] Main traceback at the error (level 0 = innermost):\n" +
                     traceback_.substr(0, traceback_.size() - 1));
}

std::string ScriptHost::describe() const {
    std::string text = "Main coroutine: " + stateText(state_);
    if (state_ == MainState::kWaitingForMessage) {
        text += wakeMs_ ? format(", wakes at %g ms (script clock now %g)", *wakeMs_, context_.clock.nowMs)
                        : ", no timeout (wakes only on a message)";
    }
    text += format("; resumes=%llu lua-errors=%d returned=%d\n", static_cast<unsigned long long>(resumes_), errors_,
                   returned_);
    for (const char* queue : {kMessageQueue, kCommandQueue}) text += describeQueue(context_, queue);
    // `lastError_` is set when Main dies of an error, so a Main that returned does not get this
    // section.
    if (!lastError_.empty()) {
        text += "MAIN IS DEAD: " + lastError_ +
                "\nthe game will no longer respond to input. Traceback at the error:\n" + traceback_;
    }
    // `endMain` clears `mainThread_`, so the stack of a dead Main is not walked here.
    if (mainThread_) text += "Main traceback (level 0 = innermost):\n" + describeCallStack(mainThread_);
    return text;
}

}  // namespace kestrel::script
