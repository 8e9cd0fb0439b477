/*
 * Builds a script environment on top of the window fixture and drives it from C++. The constructor
 * creates the services and binds references to them; `start` then makes the world and the script
 * host and boots Main. From there each `frame` moves the windows and the host on, settles closed
 * windows and queued messages, and updates audio last. `run` and `eval` use the Lua state
 * directly, whereas `runInMain` goes through the host and so needs `start` first.
 */
#include "support/script/script_fixture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "audio/audio.h"
#include "audio/event_table.h"
#include "lua/helpers.h"
#include "script/audio_prefs.h"
#include "script/natives/natives.h"
#include "sdk/sprite/sprite_script_env.h"

namespace kestrel::test {

const std::string_view ScriptFixture::kIdleMain = R"(
    received = {}
    while true do
        local next = WaitForMessage()
        if next then table.insert(received, next.type .. " " .. next.name) end
    end)";

struct ScriptFixture::Services {
    /// They belong to the base class, whose windows may use the context to their very end.
    static Services& of(UiFixture& fixture) {
        const auto services = std::make_shared<Services>(fixture);
        // The base class now shares ownership, so the returned reference stays valid once the
        // local pointer is gone.
        fixture.outlivesWindows = services;
        return *services;
    }

    explicit Services(UiFixture& fixture)
        : context(lua, fixture.assets.store(), fixture.manager, clock, random, config, counts, logger) {}

    TestModule module;
    app::Logger logger{.echo = false, .keep = true};
    app::Config config;
    script::UnimplementedCounts counts;
    script::ScriptClock clock;
    RandomEngines random{kSeed};
    // Declared ahead of `lua` and `context`, so it is destroyed after both, and the context's
    // pointer to it does not dangle while they are torn down.
    std::unique_ptr<audio::Audio> audio;
    script::LuaState lua;
    // Comes last because its constructor is handed the members above, which must exist by then.
    script::ScriptContext context;
};

ScriptFixture::ScriptFixture(gfx::TextureUploader* uploader)
    : UiFixture(uploader),
      services_(Services::of(*this)),
      module(services_.module),
      L(services_.lua.L),
      context(services_.context) {
    manager.errorLog = [&log = context.log](const std::string& line) { log.log(line); };
}

void ScriptFixture::start(const script::GameModule& game, std::string_view mainBody) {
    const std::string& mainScript = game.info().mainScript;
    // A main script that the test wrote itself wins, and `mainBody` is then ignored.
    if (!context.assets.exists(mainScript)) {
        assets.write(mainScript, "return function() " + std::string(mainBody) + "\nend");
    }
    context.module = &game;
    // The host is constructed from the context, so the module and the world are put there first.
    game.createWorld(context);
    host = std::make_unique<script::ScriptHost>(context);
    game.registerEngineWindows(manager, context, {&sheets, &context.random, &context.log});
    if (!host->start()) throw std::runtime_error("the boot failed: " + context.log.kept.back());
    script::applyAudioPrefs(context);
}

audio::Audio& ScriptFixture::addAudio(const audio::EventTable* events) {
    const auto read = [&store = context.assets](const std::string& path) { return store.read(path); };
    const auto log = [&logger = context.log](const std::string& line) { logger.log(line); };
    services_.audio = std::make_unique<audio::Audio>(read, events ? *events : audio::EventTable::empty(), log, kSeed);
    context.audio = services_.audio.get();
    return *context.audio;
}

void ScriptFixture::run(std::string_view code) {
    if (const auto error = script::tryRun(L, code, "=test")) throw std::runtime_error(*error);
}

void ScriptFixture::runInMain(std::string_view code) {
    host->runString(code);
}

std::string ScriptFixture::eval(std::string_view expressions) {
    const script::StackGuard guard(L);
    const auto error = script::tryRun(L, "return " + std::string(expressions), "=test", LUA_MULTRET);
    if (error) throw std::runtime_error(*error);
    std::string text;
    // The guard remembers the stack height from before the call, so the results start one above
    // it. On an empty stack two results sit at 1 and 2, and only the second gets a separator in
    // front.
    for (int index = guard.top() + 1; index <= lua_gettop(L); ++index) {
        text += (index > guard.top() + 1 ? ", " : "") + script::valueText(L, index);
    }
    return text;
}

void ScriptFixture::frame(double elapsedMs) {
    UiFixture::frame(elapsedMs);
    // Before `start` there is no host, and a frame then moves only the windows.
    if (host) host->tick(manager.clockMs);
    settle();
    if (!context.audio) return;
    context.audio->update(manager.clockMs);
    if (context.world) context.world->updateAudio(*context.audio);
}

void ScriptFixture::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// From 0, `advance(40)` runs frames to about 16.7 and 33.3 ms, as a third would pass 40; the clock
// is then set to 40 and a frame of no length runs there. Setting the end directly keeps rounding
// errors of the frame length out of it. Even `advance(0)` runs one frame.
void ScriptFixture::advance(double elapsedMs) {
    const double endMs = manager.clockMs + elapsedMs;
    while (manager.clockMs + kFrameMs < endMs) frame();
    manager.clockMs = endMs;
    frame(0);
}

void ScriptFixture::settle() {
    // Delivering can close a dialog, and destroying a dialog posts a message.
    do {
        // Destroying comes first, so that messages it posts are delivered in the same pass.
        manager.flushDestroyed();
        manager.pumpMessages();
    } while (manager.pendingDestroyCount() > 0);
}

void ScriptFixture::click(std::string_view windowName) {
    test::click(manager, windowName);
    settle();
}

void ScriptFixture::click(float x, float y) {
    test::click(manager, x, y);
    settle();
}

std::vector<std::string> ScriptFixture::takeLog() {
    // Leaves an empty list behind, so `timesLogged` afterwards counts only newer lines.
    return std::exchange(context.log.kept, {});
}

int ScriptFixture::timesLogged(std::string_view part) const {
    // A line counts once, however often it holds the part.
    const auto holdsPart = [&](const std::string& line) { return line.find(part) != std::string::npos; };
    return static_cast<int>(std::ranges::count_if(context.log.kept, holdsPart));
}

int ScriptFixture::timesSounded(std::string_view event) const {
    // An event that was not counted has no entry, which reads as 0.
    const auto found = context.unimplementedCounts.find("SoundEvent." + std::string(event));
    return found == context.unimplementedCounts.end() ? 0 : found->second;
}

}  // namespace kestrel::test
