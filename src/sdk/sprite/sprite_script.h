#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/sprite/sprite_script_env.h"

struct lua_State;

namespace kestrel::sdk {

class ScriptTarget;

/// Plays the animations of one sprite: functions of its sheet's Lua text, each run as a coroutine in a Lua state of
/// the sprite's own. The state is opened by the first `start`. Errors go to the logger and end only this animation.
///
/// `start`, `stop` and `runChunk` may be called from inside the script's own natives; the script must not be
/// destroyed from there. Times are in milliseconds.
class SpriteScript {
public:
    /// Returns the number of results that it pushed.
    using Callback = std::function<int(lua_State*)>;

    /// `owner` outlives the script.
    SpriteScript(ScriptTarget& owner, const SpriteScriptEnv& env);
    ~SpriteScript();
    SpriteScript(const SpriteScript&) = delete;
    SpriteScript& operator=(const SpriteScript&) = delete;

    /// Adds or replaces a global function. A new name counts only before the first `start`.
    void addCallback(std::string_view name, Callback function);

    /// Drops the current animation and runs the named function up to its first wait. From inside a native that happens
    /// once the current animation has unwound, and the result is true.
    bool start(std::string_view function, double now);

    /// Resumes the animation, at most once, when its wait is over.
    void update(double now);

    void stop();

    /// Runs more Lua text in the sprite's state. False when it fails or before the first `start`.
    bool runChunk(std::string_view text);

    /// Whether an animation was started and has not ended; a paused one counts.
    bool isRunning() const { return thread_ != nullptr && !finished_; }

    /// Whether the animation that was started has run to its end or failed; false while idle.
    bool hasEnded() const { return finished_; }
    /// When the waiting animation resumes, in ms; -1 while it waits for nothing or is held.
    double wakeTime() const { return wakeTime_; }

    /// Holds a running animation, or lets it go on 1 ms after `now`.
    void pause(bool paused, double now);

private:
    struct Natives;

    struct NamedCallback {
        std::string name;
        Callback function;
    };

    struct StateCloser {
        void operator()(lua_State* state) const;
    };

    enum class Setup { kNotBegun, kUnderWay, kReady, kFailed };

    static constexpr double kNoTimer = -1;

    bool ensureState();
    bool setUpState();
    void registerNatives();
    bool call(std::string_view function);
    bool pushAnimation(lua_State* thread, std::string_view function);
    void resume();
    void becomeIdle();
    void logError(const std::string& text) const;
    void reportError(const std::string& text);

    ScriptTarget& owner_;
    SpriteScriptEnv env_;
    /// A list, because the Lua closures point at its elements.
    std::list<NamedCallback> callbacks_;

    Setup setup_ = Setup::kNotBegun;
    /// The current animation's coroutine, kept alive by the registry reference `threadRef_`.
    lua_State* thread_ = nullptr;
    int threadRef_ = 0;
    double now_ = 0;
    double wakeTime_ = kNoTimer;
    bool finished_ = false;
    bool errored_ = false;
    bool yielded_ = false;
    bool resuming_ = false;
    bool stopRequested_ = false;
    /// The function to start once the stopped animation has unwound.
    std::optional<std::string> pendingName_;
    bool randomWarned_ = false;

    /// Last, so that it closes first: a finalizer may still call a native.
    std::unique_ptr<lua_State, StateCloser> state_;
};

}  // namespace kestrel::sdk
