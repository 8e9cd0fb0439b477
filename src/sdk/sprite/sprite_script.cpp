/*
 * Runs functions of a sheet's Lua text as coroutines that the engine resumes when their waits are
 * over. `start` prepares the state once, and `call` puts the function on a new Lua thread and
 * resumes it; later `update` resumes it again. While the thread runs, natives leave their outcome
 * in shared flags, which `resume` reads afterwards to tell a wait from an end or a failure. A
 * `start` or `stop` that arrives meanwhile is just recorded, and `resume` carries it out once the
 * coroutine has unwound.
 */
#include "sdk/sprite/sprite_script.h"

#include <algorithm>
#include <utility>

#include "base/frame_time.h"
#include "base/log.h"
#include "gfx/sprite_sheet.h"
#include "lua/auxiliary.h"
#include "lua/helpers.h"
#include "lua/libraries.h"
#include "sdk/sprite/script_target.h"

namespace kestrel::sdk {

extern const std::string_view kAnimationScript;

namespace {

constexpr int kInstructionBudget = 1'000'000;
/// Stands for an error value that is not a string.
constexpr std::string_view kUnknownError = "error";

void onBudgetSpent(lua_State* L, lua_Debug* /*record*/) {
    // From here on every instruction raises, so that the script cannot catch the error and carry on.
    lua_sethook(L, onBudgetSpent, LUA_MASKCOUNT, 1);
    lua_pushstring(L, "script ran too long without yielding");
    lua_error(L);
}

/// To be called whenever control passes from the engine to a sheet's code.
void renewBudget(lua_State* L) {
    // A hook belongs to one Lua thread, so this is called with the thread that is about to run.
    lua_sethook(L, onBudgetSpent, LUA_MASKCOUNT, kInstructionBudget);
}

std::optional<std::string> run(lua_State* L, std::string_view text, const char* chunkName) {
    return script::tryRun(L, text, chunkName, 0, kUnknownError);
}

int lookUpGlobal(lua_State* L) {
    // Runs as a protected C function, because a metamethod of the globals table may raise an
    // error. The name on the stack is replaced by its value.
    lua_gettable(L, LUA_GLOBALSINDEX);
    return 1;
}

}  // namespace

void SpriteScript::StateCloser::operator()(lua_State* state) const {
    lua_close(state);
}

SpriteScript::SpriteScript(ScriptTarget& owner, const SpriteScriptEnv& env) : owner_(owner), env_(env) {}

SpriteScript::~SpriteScript() = default;

void SpriteScript::addCallback(std::string_view name, Callback function) {
    const auto known = std::ranges::find(callbacks_, name, &NamedCallback::name);
    if (known != callbacks_.end()) {
        // Replaced in place: a closure already registered points at this element and calls the new
        // function from now on.
        known->function = std::move(function);
    } else {
        callbacks_.push_back({std::string(name), std::move(function)});
    }
}

bool SpriteScript::start(std::string_view function, double now) {
    now_ = now;
    if (!owner_.sheet() || !ensureState()) return false;
    if (!resuming_) return call(function);
    // The running coroutine cannot be dropped from inside itself. This flag makes its next
    // sprite-changing native raise an error; if several starts arrive, the last name wins.
    stopRequested_ = true;
    pendingName_ = function;
    return true;
}

void SpriteScript::update(double now) {
    now_ = now;
    // The slack accepts a frame that comes slightly before the wake time.
    if (!isRunning() || resuming_ || wakeTime_ < 0 || wakeTime_ > now + kClockSlackMs) return;
    resume();
}

void SpriteScript::stop() {
    if (!resuming_) return becomeIdle();
    stopRequested_ = true;
    // A stop after a start from the same run cancels that start as well.
    pendingName_.reset();
}

void SpriteScript::pause(bool paused, double now) {
    // The rest of the wait is discarded: a wait until 500, held at 200 and released at 300, ends
    // at 301. Called while the script runs, this lasts until its next wait sets the time anew.
    if (isRunning()) wakeTime_ = paused ? kNoTimer : now + 1;
}

bool SpriteScript::runChunk(std::string_view text) {
    if (setup_ != Setup::kReady) return false;
    // A chunk run from inside an animation counts against that animation's budget.
    if (!resuming_) renewBudget(state_.get());
    const std::optional<std::string> error = run(resuming_ ? thread_ : state_.get(), text, "=chunk");
    if (error) logError(*error);
    return !error;
}

bool SpriteScript::ensureState() {
    if (setup_ == Setup::kNotBegun) {
        // Set beforehand, so that a `start` from the sheet's top-level code returns false instead
        // of setting up again. The text is loaded once; a later change of sheet does not reload
        // it.
        setup_ = Setup::kUnderWay;
        setup_ = setUpState() ? Setup::kReady : Setup::kFailed;
    }
    return setup_ == Setup::kReady;
}

bool SpriteScript::setUpState() {
    state_.reset(lua_open());
    lua_State* L = state_.get();
    if (!L) {
        reportError("not enough memory");
        return false;
    }
    script::openLibraries(L);
    // The animation's coroutine is the engine's to resume, and any other would escape the instruction budget.
    lua_pushnil(L);
    lua_setglobal(L, "coroutine");

    if (const auto error = run(L, kAnimationScript, "=animationscript")) {
        env_.logger->log("[sprite-lua] animationscript: " + *error);
        return false;
    }
    // After the animation script, so that natives replace globals of the same name, and before the
    // sheet, whose top-level code may call them.
    registerNatives();

    renewBudget(L);
    const auto error = run(L, owner_.sheet()->script, "=sheet");
    if (error) reportError(*error);
    return !error;
}

bool SpriteScript::call(std::string_view function) {
    // Also clears `errored_`, so the result below does not reflect an earlier animation.
    becomeIdle();
    lua_State* L = state_.get();
    lua_State* thread = lua_newthread(L);
    if (!pushAnimation(thread, function)) {
        lua_pop(L, 1);
        return false;
    }
    thread_ = thread;
    // Pops the thread from the main stack, which has kept it from being collected until here.
    threadRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    resume();
    return !errored_;
}

/// Leaves the function on the thread's stack, or reports why there is none.
bool SpriteScript::pushAnimation(lua_State* thread, std::string_view function) {
    // The sheet may have given its globals a metatable, so even the look-up can run its code.
    renewBudget(thread);
    lua_pushcfunction(thread, lookUpGlobal);
    script::pushString(thread, function);
    if (const auto error = script::tryCall(thread, 1, 1, kUnknownError)) {
        reportError(*error);
        return false;
    }
    if (lua_isfunction(thread, -1)) return true;
    reportError("no function '" + std::string(function) + "' in the sheet's script");
    return false;
}

void SpriteScript::resume() {
    yielded_ = false;
    resuming_ = true;
    renewBudget(thread_);
    const bool failed = lua_resume(thread_, 0) != 0;
    // Cleared before the outcome is handled, since `call` may resume a new thread from there.
    resuming_ = false;

    // Tested before `failed`, because a stopped animation usually unwinds through the "stopped"
    // error, which is not to be logged.
    if (std::exchange(stopRequested_, false)) {
        becomeIdle();
        if (const auto next = std::exchange(pendingName_, std::nullopt)) call(*next);
    } else if (failed) {
        reportError(std::string(script::toStringView(thread_, -1, kUnknownError)));
    } else if (!yielded_) {
        finished_ = true;
    }
}

void SpriteScript::becomeIdle() {
    if (thread_) luaL_unref(state_.get(), LUA_REGISTRYINDEX, threadRef_);
    thread_ = nullptr;
    finished_ = false;
    errored_ = false;
    wakeTime_ = kNoTimer;
}

void SpriteScript::logError(const std::string& text) const {
    const gfx::SpriteSheet* sheet = owner_.sheet();
    env_.logger->log("[sprite-lua] " + (sheet ? sheet->path : "?") + ": " + text);
}

void SpriteScript::reportError(const std::string& text) {
    logError(text);
    finished_ = true;
    errored_ = true;
}

}  // namespace kestrel::sdk
