#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lua/lua_ref.h"
#include "ui/script_sink.h"

namespace kestrel::script {

class NativeCall;
struct ScriptContext;

enum class MainState {
    kNotStarted,
    kRunning,
    kWaitingForMessage,
    /// In a plain yield, until the next tick.
    kYielded,
    /// For good: it failed, returned, or never was.
    kDead,
    /// By `suspendMain`.
    kSuspended,
};

/// Boots a game's scripts and runs the function that the main script returns as the Main coroutine. While it lives it
/// is the context's host and the window manager's script sink. Script errors are logged, never thrown.
class ScriptHost final : public ui::ScriptSink {
public:
    explicit ScriptHost(ScriptContext& context);
    ~ScriptHost() override;
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    /// Registers the natives, loads the settings and the strings, and runs Main to its first wait. False when there is
    /// no module or the main script cannot be loaded. A script that fails as it runs only leaves Main dead.
    bool start();

    /// Once a frame: advances the script clock, ticks the world, and wakes Main when it is due.
    void tick(double nowMs);

    MainState state() const { return state_; }
    /// Main came to its end without an error.
    bool returned() const { return returned_; }
    /// The Lua errors logged so far.
    int errors() const { return errors_; }
    /// The lines of the diagnostics report.
    std::string describe() const;

    bool isGlobalFunction(std::string_view name) const;
    /// False for the empty name.
    bool isGlobalTrue(std::string_view name) const;

    /// Logs and counts the error value on top of `L`, where it stays.
    void logLuaError(lua_State* L);

    /// For a native that must wait for something outside Lua: when the token is not 0, it returns `lua_yield(L, 0)`.
    /// The token is 0 when `L` is not Main, or cannot yield from here.
    std::uint64_t suspendMain(lua_State* L);
    /// Makes `value` the result of that native. False, and nothing happens, when Main is not waiting for this token.
    bool resumeSuspended(std::uint64_t token, bool value);

    /// Resumes a waiting Main, and queues for one that is busy or dead. While Main is yielded or suspended the message
    /// is dropped and the command is called at once; the games depend on that.
    void deliver(const ui::Message* message, const LuaRef* command) override;
    /// Inside Main when it waits for a message, so that the function can wait too; otherwise as `call`.
    void runInMain(const LuaRef& function) override;
    bool call(const LuaRef& function) override;
    /// Compiles the code and hands it to `runInMain`.
    void runString(std::string_view code) override;
    std::string userPref(const std::string& key, const std::string& fallback) override;
    void withTable(const char* global, const std::function<void(const ui::Style*)>& use) override;
    void setGlobalString(const char* name, std::string_view value) override;

private:
    static constexpr const char* kMessageQueue = "gMessageQueue";
    static constexpr const char* kCommandQueue = "gCommandQueue";

    static int handleGetMessage(NativeCall& call);
    static int yieldMain(NativeCall& call);
    /// A new thread for a command that Main runs. Within Main its waits are Main's own, passed up by the prelude.
    static int commandThread(NativeCall& call);
    /// Logs the error of a command that Main ran; Main carries on.
    static int commandFailed(NativeCall& call);
    /// The host, or null, whose Main's errors in the state of `L` get a traceback.
    static void setTracebackTarget(lua_State* L, ScriptHost* host);
    static void captureMainTraceback(lua_State* failing, int status);

    void registerAllNatives();
    bool runMainScript();
    void startMain();

    /// `L` is Main, or a thread of one of Main's commands, and can yield from here.
    bool isYieldableMain(lua_State* L) const;
    void resumeMain(int argumentCount);
    void reportMainDeath();
    void endMain();
    void queueForMain(const ui::Message* message, const LuaRef* command);

    ScriptContext& context_;
    /// Keeps `mainThread_` from being collected.
    LuaRef main_;
    lua_State* mainThread_ = nullptr;
    MainState state_ = MainState::kNotStarted;
    /// The state that Main asked for as it yielded. A resume that ends without one means that Main returned.
    std::optional<MainState> yieldKind_;

    /// When a waiting Main times out, if ever. That is never within `waitFrame_`.
    std::optional<double> wakeMs_;
    std::int64_t waitFrame_ = 0;
    std::uint64_t suspendToken_ = 0;
    std::uint64_t suspendCounter_ = 0;

    std::uint64_t resumes_ = 0;
    int errors_ = 0;
    bool returned_ = false;
    bool deadNoticeLogged_ = false;
    std::string lastError_;
    std::string traceback_;
};

}  // namespace kestrel::script
