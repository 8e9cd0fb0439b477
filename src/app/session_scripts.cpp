/*
 * Builds the script stack for a game whose main script is in the assets, and ties it to the
 * window, the audio and the test runner. The order in createScriptStack() matters: the context
 * refers to the window manager, audio is entered in the context, and the world and the host are
 * built on the context. The hooks are set before the host starts, so that the boot scripts can
 * already use them.
 */
#include <array>

#include "app/diagnostics.h"
#include "app/library/game_library.h"
#include "app/session.h"
#include "app/test_runner.h"
#include "app/window_queries.h"
#include "assets/asset_store.h"
#include "audio/audio.h"
#include "audio/event_table.h"
#include "audio/prefetcher.h"
#include "audio/stream_prefetch.h"
#include "gfx/texture_cache.h"
#include "lua/lua_state.h"
#include "platform/audio_device.h"
#include "platform/window.h"
#include "script/audio_prefs.h"
#include "script/game_module.h"
#include "script/loader.h"
#include "script/script_host.h"
#include "sdk/sprite/sprite_script_env.h"
#include "ui/volume_sliders.h"
#include "ui/window_manager.h"

namespace kestrel::app {
namespace {

/// The three random engines take the seed and the next two numbers.
constexpr std::uint32_t kAudioSeedOffset = 3;

// One file is enough, under its own path or its fallback. An empty table gives false.
bool hasAnyEventFile(const audio::EventTable& table, const assets::AssetStore& assets) {
    for (const audio::AudioEvent& event : table.events()) {
        for (std::size_t i = 0; i < event.files.size(); ++i) {
            const audio::SoundFile file = audio::resolveEventFile(event.files, event.fileRes, i);
            if (assets.exists(file.path) || (!file.fallback.empty() && assets.exists(file.fallback))) return true;
        }
    }
    return false;
}

void applyVolumeSlider(audio::Audio& audio, const std::string& windowName, float level) {
    // All three levels are set at once, so the present ones are read first. A slider of index 1 at
    // 0.4 changes the music alone; an unknown window name sets the same levels again.
    std::array levels{audio.sfxLevel(), audio.musicLevel(), audio.envLevel()};
    if (const ui::VolumeSlider* slider = ui::findVolumeSlider(windowName)) levels[slider->levelIndex] = level;
    audio.setLevels(levels[0], levels[1], levels[2], audio.muted());
}

}  // namespace

void Session::createScriptStack() {
    if (!assets_) return;
    if (!assets_->exists(gameInfo().mainScript)) {
        logInfo("[script] no %s in the assets, running without a script host\n", gameInfo().mainScript.c_str());
        return;
    }
    logInfo("[script] seed %u\n", seed_);
    if (isLogOpen()) logger_.forward = writeLogLines;

    lua_ = std::make_unique<script::LuaState>();
    createWindowManager();
    context_ = std::make_unique<script::ScriptContext>(*lua_, *assets_, *windows_, scriptClock_, *generators_, config_,
                                                       unimplementedCounts_, logger_);
    createAudio();
    // Has to come before the world and the host, which could otherwise read settings without the
    // overrides.
    applyConfigOverrides();
    context_->module = module_;
    module_->createWorld(*context_);
    host_ = std::make_unique<script::ScriptHost>(*context_);
    module_->registerEngineWindows(*windows_, *context_, {sheets_.get(), generators_.get(), &logger_});
    if (testRunner_) connectTestRunner();
    installContextHooks();
    installWindowHooks();

    if (!host_->start()) {
        logError("script host failed to boot\n");
        // Set-up goes on after this, but with running_ false and a failure as the exit code.
        fail();
    }
    script::applyAudioPrefs(*context_);
}

void Session::createWindowManager() {
    const script::GameInfo& info = gameInfo();
    windows_ = std::make_unique<ui::WindowManager>();
    windows_->options = info.windowOptions;
    // The sounds are copied into the hook, so it does not depend on `info` after this call.
    windows_->typingSoundHook = [sounds = info.typingSounds](std::uint32_t number) { return sounds.fileFor(number); };
    // Borrowed pointers: the session declares these caches above `windows_`, so they are destroyed
    // after it.
    windows_->textures = textures_.get();
    windows_->sheets = sheets_.get();
    windows_->fonts = text_.get();
}

void Session::createAudio() {
    events_ = module_->loadAudioEvents(*assets_);
    const auto readFile = [store = assets_.get()](const std::string& path) { return store->read(path); };
    // With a seed of 7 the random engines take 7, 8 and 9, and audio gets 10, so no two start from
    // the same number.
    audio_ = std::make_unique<audio::Audio>(readFile, events_ ? *events_ : audio::EventTable::empty(),
                                            audio::LogFunction(), seed_ + kAudioSeedOffset);
    context_->audio = audio_.get();
    audio_->setSquaredCurve(gameInfo().squaredVolumeCurve);
    audio_->setSilentStreams(options_.headless);
    // The session gives up its prefetchers here; frame() ends the early sound prefetch through the
    // cache after the first frame.
    if (soundPrefetch_) audio_->cache().adoptEarlyPrefetch(std::move(soundPrefetch_));
    if (musicPrefetch_) audio_->cache().adoptStreamPrefetch(std::move(musicPrefetch_));
    if (!options_.headless) {
        audio_->prefetch(platform::lowerThreadPriority, module_->prefetchSounds());
        openAudioDevice();
    }
    if (!hasAnyEventFile(audio_->events(), *assets_)) {
        logger_.log("[audio] aurel/audio/ not found (vanilla data): AUREL events are silent");
    }
}

void Session::openAudioDevice() {
    auto device = std::make_unique<platform::AudioDevice>(audio_->mixer());
    if (!device->isOpen()) {
        logger_.log("[audio] no audio device (" + device->error() + "): running silent");
        return;
    }
    // The device uses the mixer of `audio_` and is declared below it, so it is destroyed first.
    // Audio gives up its own clock only once a device is open.
    audioDevice_ = std::move(device);
    audio_->setSelfClocked(false);
}

void Session::applyConfigOverrides() {
    // An automated run leaves out the library's setting, so the player's choice there cannot
    // change its result. Settings from the options come second and win, and their keys are pinned.
    if (!options_.isAutomatedRun()) config_.values["fixbugs"] = loadGameLibrary().fixbugs() ? "1" : "0";
    for (const auto& [key, value] : options_.config) {
        config_.values[key] = value;
        config_.pinned.insert(key);
    }
}

void Session::connectTestRunner() {
    windowQueries_ = std::make_unique<ManagerQueries>(*windows_);
    testRunner_->windows = windowQueries_.get();
    testRunner_->evalLua = [this](const std::string& expression) { return evalExpectation(expression); };
    testRunner_->runLua = [this](const std::string& code) { host_->runString(code); };
    testRunner_->dumpExtra = [this] { return audio_->describe(); };
    testRunner_->diag = [this] { writeDiagnostics(context_.get(), nowMs_, frameCount_); };
}

bool Session::evalExpectation(const std::string& expression) {
    std::string error;
    const bool holds = script::evalCondition(lua_->L, expression, error);
    // The expression is part of the key, so a check repeated on every frame logs its error once.
    if (!error.empty()) context_->logOnce("expect-lua:" + expression, "[expect-lua] " + error);
    return holds;
}

void Session::installContextHooks() {
    context_->isFullscreen = [this] { return window_->isFullscreen(); };
    context_->toggleFullscreen = [this] {
        if (!window_->toggleFullscreen()) return false;
        // Stores the state the window has reached, and only after a toggle that worked.
        context_->setFullscreenPref(window_->isFullscreen());
        return true;
    };
    context_->setCursor = [this](const std::string& image, int hotX, int hotY) { return setCursor(image, hotX, hotY); };

    const script::GameInfo& info = gameInfo();
    if (!info.cursorImage.empty()) setCursor(info.cursorImage, info.cursorHotX, info.cursorHotY);
}

bool Session::setCursor(const std::string& image, int hotX, int hotY) {
    gfx::ImageData pixels;
    if (!textures_->loadImage(image, pixels)) return false;
    // Must precede the hand-over, as the window takes the finished pixels.
    platform::applyColorKey(pixels);
    return window_->setCursorImage(pixels, hotX, hotY);
}

void Session::installWindowHooks() {
    windows_->errorLog = [this](const std::string& line) { logger_.log(line); };
    // Rollover sounds are played like any other.
    windows_->soundHook = [this](const std::string& sound, bool /*rollover*/) { audio_->playFile(sound); };
    windows_->escapeHook = [this] { module_->onEscape(*context_); };
    windows_->sliderHook = [this](const std::string& name, float level) { applyVolumeSlider(*audio_, name, level); };
}

}  // namespace kestrel::app
