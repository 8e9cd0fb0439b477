#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/exit_codes.h"
#include "app/library/switch_badge.h"
#include "app/options.h"
#include "app/test_scenes.h"
#include "app/user_folder_hold.h"
#include "base/config.h"
#include "base/log.h"
#include "base/thread_reserve.h"
#include "script/game_info.h"
#include "script/script_context.h"

namespace kestrel::audio {
class EventTable;
class Prefetcher;
class StreamPrefetch;
}  // namespace kestrel::audio
namespace kestrel::gfx {
class PicturePrefetch;
class SpriteSheetCache;
}  // namespace kestrel::gfx
namespace kestrel::platform {
class AudioDevice;
class InputInjector;
class SdlLibraries;
class SdlRenderer;
class SdlVideo;
class Window;
struct WindowEvent;
}  // namespace kestrel::platform

namespace kestrel::app {

class ManagerQueries;
class TestRunner;
struct TestScript;

/// One run of one game. It owns every service: call `setup`, then `frame` while it is `running`, then `finish`.
/// Without a game's main script there is no script stack, and it shows the test scene.
class Session {
public:
    /// Set-up fills in the user folder and the frame limit where `options` leave them open. The switcher puts
    /// the next game there. Set-up moves `hold` to the run's user folder before it reads anything there.
    Session(Options& options, UserFolderHold& hold);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    [[nodiscard]] EarlyExit setup();
    void frame();
    /// Runs the game's exit save, writes the reports and returns the exit code.
    int finish();

    bool running() const { return running_; }
    bool restartRequested() const { return restartRequested_; }

    /// For a caller that drives the run itself, after `setup`. The context is null without a script stack.
    platform::InputInjector& input();
    script::ScriptContext* context() { return context_.get(); }

private:
    // session_setup.cpp
    EarlyExit mountAssets();
    void startPrefetch(const ThreadStart& start);
    void chooseUserFolder();
    /// The game whose folder `userDir` is, when it is another's.
    std::optional<std::string> keepGivenFolderToItsGame();
    /// Ends the run when another engine plays in the folder.
    EarlyExit holdUserFolder();
    EarlyExit readTestScript(std::optional<TestScript>& script) const;
    EarlyExit openWindow();
    void createCaches();
    void prepareTestScenes();
    void seedGenerators();
    void reportError(const std::string& text) const;

    // session_scripts.cpp
    void createScriptStack();
    void createWindowManager();
    void createAudio();
    void openAudioDevice();
    void applyConfigOverrides();
    void connectTestRunner();
    void installContextHooks();
    void installWindowHooks();
    bool setCursor(const std::string& image, int hotX, int hotY);
    bool evalExpectation(const std::string& expression);

    // session_frame.cpp
    void advanceClock();
    void dispatchUi();
    void tickGame();
    void updateTextInput();
    void draw();
    void serveTestRunner();
    bool saveScreenshot(const std::string& path, bool gameAreaOnly);
    void pace();
    void runExitSave();
    void stop(const char* reason);
    void fail();

    // session_events.cpp
    void handleEvent(const platform::WindowEvent& event);
    void handleCloseRequest();
    void deliverDeferredQuit();
    bool isQuitDialogUp() const;
    void handleMouseDown(const platform::WindowEvent& event);
    void handleKey(const platform::WindowEvent& event);
    void handleFullscreenChange(const platform::WindowEvent& event);
    void handleRenderReset(const std::string& name);
    void handleFocusChange(bool focused);
    void forwardInput(const platform::WindowEvent& event);
    void openSwitcher();
    /// Ends this run and asks for one of the game that `options_` now name, as the switcher does.
    void restartWithPick();
    /// A test script's "switch": the way of the switcher, with the script going on in the next run.
    void switchByScript(const std::string& variant);
    bool isMainAlive() const;
    bool isBadgeTime() const;

    // session_playtest.cpp
    void startPlaytest();
    void repeatPlaytest();
    void runPlaytestFile();
    bool isGameViewShowing() const;

    const script::GameInfo& gameInfo() const;

    Options& options_;
    UserFolderHold& hold_;
    const script::GameModule* module_;
    int exitCode_ = kExitSuccess;
    bool running_ = true;
    bool restartRequested_ = false;
    std::int64_t frameCount_ = 0;
    std::uint64_t startTicks_ = 0;
    double nowMs_ = 0;
    /// A close request waits for a travel to end.
    bool quitPending_ = false;
    bool runFileStarted_ = false;
    bool foreground_ = true;
    int backgroundDelayMs_ = 0;

    /// From the start of the set-up until SDL has started.
    std::unique_ptr<platform::SdlLibraries> sdlLibraries_;
    /// Builds the module's constant tables while SDL starts; joined when the run ends, at the latest.
    std::jthread constantTables_;
    // Each service may use those above it, and is destroyed before them.
    std::unique_ptr<assets::AssetStore> assets_;
    /// From the mount until the texture cache and the sound cache take them over.
    std::unique_ptr<gfx::PicturePrefetch> picturePrefetch_;
    std::unique_ptr<audio::Prefetcher> soundPrefetch_;
    std::unique_ptr<audio::StreamPrefetch> musicPrefetch_;
    /// The title from the game's string table, read while SDL starts, for a game that has one.
    std::future<std::string> windowTitle_;
    std::jthread windowTitleReader_;
    std::unique_ptr<platform::SdlVideo> video_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    /// These three exist when `assets_` does.
    std::unique_ptr<gfx::TextureCache> textures_;
    std::unique_ptr<gfx::SpriteSheetCache> sheets_;
    std::unique_ptr<gfx::text::FontCache> text_;
    TextTestScene fontTestScene_;
    TestSceneTextures testTextures_;
    std::unique_ptr<TestRunner> testRunner_;
    Logger logger_;
    script::ScriptClock scriptClock_;
    Config config_;
    script::UnimplementedCounts unimplementedCounts_;
    std::uint32_t seed_ = 0;
    std::unique_ptr<RandomEngines> generators_;

    // The script stack. All of it exists when `host_` does, but for the events and the device.
    std::unique_ptr<audio::EventTable> events_;
    std::unique_ptr<audio::Audio> audio_;
    std::unique_ptr<platform::AudioDevice> audioDevice_;
    std::unique_ptr<script::LuaState> lua_;
    std::unique_ptr<script::ScriptContext> context_;
    std::unique_ptr<ui::WindowManager> windows_;
    /// What the test runner asks of `windows_`.
    std::unique_ptr<ManagerQueries> windowQueries_;
    std::unique_ptr<script::ScriptHost> host_;

    /// A headless run has none.
    std::optional<SwitchBadge> badge_;
};

/// The game's own title from its string table when it has one, else the module's. `assets` may be null.
std::string windowTitle(const script::GameModule& module, const assets::AssetStore* assets);

}  // namespace kestrel::app
