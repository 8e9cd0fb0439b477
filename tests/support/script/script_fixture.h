#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "script/script_context.h"
#include "script/script_host.h"
#include "support/script/test_module.h"
#include "support/ui/ui_fixture.h"

namespace kestrel::test {

/// The script stack of a run, put together and taken apart in the application's order. Derive a test class from it and
/// from `testing::Test`; write the assets, set up `module`, and call `start` once.
///
///     assets.write("ui/ask.lua", "MakeDialog{Button{name='ok', w=50, h=20, command=function() CloseWindow(7) end}}");
///     start();
///     runInMain("answer = DoModal('ui/ask.lua')");
///     click("ok");
///     EXPECT_EQ(eval("answer"), "7");
class ScriptFixture : public UiFixture {
    struct Services;
    Services& services_;

public:
    static constexpr double kFrameMs = 1000.0 / 60;
    static constexpr std::uint32_t kSeed = 1;
    /// A Main that waits for ever and notes each message as "TYPE NAME" in the global list `received`.
    static const std::string_view kIdleMain;

    explicit ScriptFixture(gfx::TextureUploader* uploader = nullptr);

    /// Boots `module`, or any other game. `mainBody` is written as the body of Main, unless the assets have the game's
    /// main script already. Throws when the boot fails.
    void start(std::string_view mainBody = kIdleMain) { start(module, mainBody); }
    void start(const script::GameModule& game, std::string_view mainBody = kIdleMain);
    /// Before `start`: gives the context an audio engine without a device. `events` must outlive the fixture. Without
    /// one, a sound event is only counted: see `timesSounded`.
    audio::Audio& addAudio(const audio::EventTable* events = nullptr);

    /// Runs Lua text at once, outside Main, so it cannot wait. Throws the message of an error.
    void run(std::string_view code);
    /// Runs it inside the waiting Main, where it can open dialogs and pause. An error there is the end of Main.
    void runInMain(std::string_view code);
    /// The values of a list of expressions, as `DebugOut` words them, with ", " between them. Throws as `run` does.
    std::string eval(std::string_view expressions);

    /// One frame of the application, without the drawing.
    void frame(double elapsedMs = kFrameMs);
    void frames(int count);
    /// Frames of `kFrameMs`, and a shorter last one, until exactly that much time has passed.
    void advance(double elapsedMs);
    /// Destroys what waits for it and delivers the queued messages; no time passes.
    void settle();
    /// A click, with the messages that follow from it.
    void click(std::string_view windowName);
    void click(float x, float y);

    /// The lines logged since the last call, those of the windows included.
    std::vector<std::string> takeLog();
    /// How many of the lines not yet taken hold `part`.
    int timesLogged(std::string_view part) const;
    int timesSounded(std::string_view event) const;

    TestModule& module;
    lua_State* const L;
    /// Holds the rest: `config`, `clock`, `random`, `log`, `unimplementedCounts`, `world`, `userStore`.
    script::ScriptContext& context;
    /// Made by `start`.
    std::unique_ptr<script::ScriptHost> host;
};

}  // namespace kestrel::test
