#include <random>

#include "app/folders.h"
#include "app/session.h"
#include "app/test_runner.h"
#include "app/window_queries.h"
#include "assets/asset_store.h"
#include "assets/named_files.h"
#include "audio/audio.h"
#include "audio/event_table.h"
#include "audio/prefetcher.h"
#include "audio/stream_prefetch.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/text.h"
#include "games/modules.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"
#include "lua/lua_state.h"
#include "platform/audio_device.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_video.h"
#include "platform/window.h"
#include "script/script_host.h"
#include "sdk/user/folder_game.h"
#include "sdk/user/text_files.h"
#include "sdk/user/user_folder_layout.h"
#include "ui/window_manager.h"

namespace kestrel::app {
namespace {

constexpr std::uint32_t kHeadlessSeed = 1;
/// A title screen's backdrop and buttons are among the first pictures that the scripts name. Those that it does not
/// show are decoded beside it all the same, and freed after its first frame.
constexpr gfx::PicturePrefetch::Limits kPrefetchLimits{.named = 16, .decoded = 16};
constexpr std::size_t kMostPrefetchedSounds = 6;
/// The pictures, the music, and for some games the constant tables, the title and the sounds.
constexpr int kMostEarlyWorkers = 4;
constexpr std::string_view kSoundExtension = ".ogg";

/// Every change of full screen is stored in the user folder, so that the next start comes back to it.
bool storedFullscreen(const assets::AssetStore* assets) {
    if (!assets || assets->userFolder().empty()) return false;
    const std::optional<Bytes> text = readWholeFile(hostPath(assets->userFolder()) / hostPath(sdk::kGlobalPrefsFile));
    if (!text) return false;
    // A damaged file keeps its whole lines, as the store reads them.
    sdk::Prefs prefs;
    sdk::parseWrittenPrefs(asText(*text), prefs);
    return prefs["fullscreen"] == "1";
}

}  // namespace

std::string windowTitle(const script::GameModule& module, const assets::AssetStore* assets) {
    const script::GameInfo& info = module.info();
    if (info.titleKey.empty() || !assets) return info.displayTitle;
    assets::StringTable strings;
    assets::loadStringTable(strings, *assets, info.stringTable, assets::StringTarget::kGame, nullptr);
    const std::string title = strings.get(info.titleKey);
    return title.empty() || title == assets::kMissingText ? info.displayTitle : title;
}

Session::Session(Options& options, UserFolderHold& hold)
    : options_(options), hold_(hold), module_(gameModules().front()) {}

Session::~Session() = default;

platform::InputInjector& Session::input() {
    return *window_;
}

const script::GameInfo& Session::gameInfo() const {
    return module_->info();
}

EarlyExit Session::setup() {
    // Loading SDL's library holds up every start of a thread, so the early workers' threads start before it.
    ThreadReserve threads(kMostEarlyWorkers);
    sdlLibraries_ = std::make_unique<platform::SdlLibraries>();
    if (const EarlyExit exit = mountAssets()) return exit;
    startPrefetch(threads.starter());
    std::optional<TestScript> script;
    if (const EarlyExit exit = readTestScript(script)) return exit;
    if (!options_.screenshot.empty() && !script && options_.frames == 0) options_.frames = 1;
    if (const EarlyExit exit = openWindow()) return exit;
    createCaches();
    prepareTestScenes();
    if (script) testRunner_ = std::make_unique<TestRunner>(std::move(script->steps), *window_, options_.scriptStart);
    seedGenerators();
    createScriptStack();
    startTicks_ = platform::ticksMs();
    if (!options_.headless) badge_.emplace();
    return std::nullopt;
}

EarlyExit Session::mountAssets() {
    const std::string& folder = options_.assets;
    if (folder.empty()) return std::nullopt;
    assets_ = std::make_unique<assets::AssetStore>(folder, options_.userDir);
    if (!assets_->errorText().empty()) {
        reportError(assets_->errorText());
        return kExitBadInput;
    }

    std::string reason;
    module_ = &detectGame(*assets_, options_.game, reason);
    logInfo("[game] %s (%s)\n", gameInfo().id.c_str(), reason.c_str());
    if (options_.userDir.empty()) chooseUserFolder();
    if (const EarlyExit exit = holdUserFolder()) return exit;
    logInfo("[assets] %s (%zu files), user dir %s\n", folder.c_str(), assets_->fileCount(),
            assets_->userFolder().c_str());

    const std::string& mainScript = gameInfo().mainScript;
    const bool needsGame = !options_.isAutomatedRun() && !options_.testScene && !options_.testText;
    if (!needsGame || assets_->exists(mainScript)) return std::nullopt;
    logError("[assets] no game in '%s' (%s is missing): quitting\n", folder.c_str(), mainScript.c_str());
    showErrorBox(
        kProgramName,
        "The folder holds no playable game ('" + folder + "' has no " + mainScript +
            ").\n\nPick the game's install folder in the launcher (run quillory again), or pass --assets <dir>.");
    return kExitNoGame;
}

// The window and the renderer take as long to start as the first screen's pictures take to decode, and neither
// needs the other. Only files are read, so the scripts see the same start-up.
void Session::startPrefetch(const ThreadStart& start) {
    const std::string& mainScript = gameInfo().mainScript;
    if (!assets_ || !assets_->exists(mainScript)) return;
    if (module_->hasConstantTables()) {
        constantTables_ = start([module = module_](const std::stop_token&) { module->buildConstantTables(); });
    }
    picturePrefetch_ = std::make_unique<gfx::PicturePrefetch>(*assets_, mainScript, kPrefetchLimits,
                                                              module_->firstScreenPictures(), start);
    if (!gameInfo().titleKey.empty()) {
        windowTitle_ = runTask(start, windowTitleReader_,
                               [module = module_, &store = *assets_] { return windowTitle(*module, &store); });
    }

    // The workers run these after this returns, so they hold the store itself.
    const auto readFile = [&store = *assets_](const std::string& path) { return store.read(path); };
    // A headless run's music is silent, and decodes nothing.
    musicPrefetch_ = std::make_unique<audio::StreamPrefetch>(
        readFile, [&store = *assets_, module = module_] { return module->firstScreenMusic(store); }, !options_.headless,
        start);
    if (!module_->prefetchesNamedSounds()) return;

    const auto listSounds = [&store = *assets_, mainScript] {
        const auto resolveSound = [&](std::string_view literal) -> std::optional<std::string> {
            if (!endsWithIgnoreCase(literal, kSoundExtension) || !store.exists(literal)) return std::nullopt;
            return std::string(literal);
        };
        std::vector<audio::SoundFile> sounds;
        for (std::string& path : assets::filesNamedBy(store, mainScript, resolveSound, kMostPrefetchedSounds)) {
            sounds.push_back({.path = std::move(path)});
        }
        return sounds;
    };
    soundPrefetch_ =
        std::make_unique<audio::Prefetcher>(readFile, listSounds, audio::Prefetcher::Order::kSmallestFirst, start);
}

void Session::chooseUserFolder() {
    options_.userDir = defaultUserFolder(module_->profileId(*assets_));
    assets_->setUserFolder(options_.userDir);
    if (options_.userDir.empty()) {
        logError(
            "[assets] warning: no user folder was found, so players, settings and saves will be lost at exit; pass "
            "--userdir <dir>\n");
    }
}

// Two games in one folder would read each other's players and overwrite each other's saves, so a folder named on the
// command line belongs to the game that its record names, or else to the game that this process played in it first,
// and every other game keeps its files in a folder of its own inside it. `userDir` itself is left as it was given, for
// the switch after this one.
std::optional<std::string> Session::keepGivenFolderToItsGame() {
    const std::string game = module_->profileId(*assets_);
    std::optional<std::string> owner = sdk::readFolderGame(options_.userDir);
    if (!owner && !options_.userDirGame.empty()) {
        owner = options_.userDirGame;
        // The game that this process played in the folder may have written nothing there, and the next start would
        // then give the folder to this game, which would not find the folder of its own that it writes into now. The
        // process still holds the folder.
        if (*owner != game && !sdk::writeFolderGame(options_.userDir, *owner)) {
            logError("[users] cannot write '%s'\n",
                     utf8Path(hostPath(options_.userDir) / hostPath(sdk::kGameFile)).c_str());
        }
    }
    if (options_.userDirGame.empty()) options_.userDirGame = owner.value_or(game);
    if (!owner || *owner == game) {
        assets_->setUserFolder(options_.userDir);
        return std::nullopt;
    }
    assets_->setUserFolder(utf8Path(hostPath(options_.userDir) / hostPath(game)));
    return owner;
}

EarlyExit Session::holdUserFolder() {
    std::optional<std::string> owner;
    if (options_.userDirGiven) owner = keepGivenFolderToItsGame();
    std::string folder = assets_->userFolder();
    std::string error;
    UserFolderHold::Outcome outcome = hold_.hold(folder, error);
    // Another game may have made the folder its own between the look at the record and the hold, and ended since.
    if (outcome == UserFolderHold::Outcome::kHeld && options_.userDirGiven) {
        owner = keepGivenFolderToItsGame();
        if (assets_->userFolder() != folder) {
            folder = assets_->userFolder();
            outcome = hold_.hold(folder, error);
        }
    }
    if (owner) {
        logInfo("[assets] --userdir %s belongs to %s, so %s keeps its players and saves in %s\n",
                options_.userDir.c_str(), owner->c_str(), module_->profileId(*assets_).c_str(), folder.c_str());
    }
    if (outcome == UserFolderHold::Outcome::kUnheld) {
        logError("[users] cannot hold %s (%s), so another engine could use it at the same time\n", folder.c_str(),
                 error.c_str());
    }
    if (outcome != UserFolderHold::Outcome::kHeldElsewhere) return std::nullopt;
    logError("[users] the game is already running with the user folder %s: quitting\n", folder.c_str());
    if (!options_.isAutomatedRun()) {
        showWarningBox(kProgramName, "The game is already running with this folder of players and saves:\n\n" + folder +
                                         "\n\nSwitch to the window where it runs, or close that first.");
    }
    return kExitFailure;
}

EarlyExit Session::readTestScript(std::optional<TestScript>& script) const {
    const std::string& path = options_.script;
    if (path.empty()) return std::nullopt;
    const std::optional<Bytes> text = readWholeFile(hostPath(path));
    if (!text) {
        reportError("cannot read script '" + path + "'");
        return kExitBadInput;
    }
    script = TestScript::parse(asText(*text));
    if (script->errors.empty()) return std::nullopt;
    for (const std::string& error : script->errors) logError("%s: %s\n", path.c_str(), error.c_str());
    return kExitBadInput;
}

EarlyExit Session::openWindow() {
    video_ = std::make_unique<platform::SdlVideo>(options_.headless);
    sdlLibraries_.reset();
    const bool restoresFullscreen = !options_.fullscreen && storedFullscreen(assets_.get());
    if (restoresFullscreen) logInfo("[display] fullscreen, as the last run left it\n");
    const platform::WindowConfig config{
        .scale = options_.scale,
        .fullscreen = options_.fullscreen || restoresFullscreen,
        .headless = options_.headless,
        .displayWidth = options_.displayWidth,
        .displayHeight = options_.displayHeight,
        .title = windowTitle_.valid() ? windowTitle_.get() : windowTitle(*module_, assets_.get())};
    window_ = std::make_unique<platform::Window>(*video_, config);
    if (!window_->ready()) {
        reportError(window_->error());
        return kExitFailure;
    }
    logInfo("[display] %s, scale %g, logical %dx%d\n", options_.headless ? "headless" : "windowed", window_->scale(),
            gfx::kCanvasWidth, gfx::kCanvasHeight);
    renderer_ = std::make_unique<platform::SdlRenderer>(*window_);
    return std::nullopt;
}

void Session::createCaches() {
    // A run without a tree draws no text, and says so once in that run.
    gfx::text::FontCache::install(nullptr);
    if (!assets_) return;
    textures_ = std::make_unique<gfx::TextureCache>(*assets_, renderer_.get());
    if (picturePrefetch_) textures_->adoptPrefetch(std::move(picturePrefetch_));
    sheets_ = std::make_unique<gfx::SpriteSheetCache>(*assets_, *textures_);
    text_ = std::make_unique<gfx::text::FontCache>(assets_.get(), renderer_.get());
    gfx::text::FontCache::install(text_.get());
}

void Session::prepareTestScenes() {
    if (options_.testText && text_) fontTestScene_ = TextTestScene(*text_);
    if (options_.testText && !text_) logError("[scene] --test-text needs --assets\n");

    if (options_.testScene && textures_) testTextures_ = loadTestSceneTextures(*textures_);
    if (options_.testScene && !testTextures_.complete()) {
        logError("[scene] --test-scene textures not available (need --assets with image/checker, quads, white)\n");
    }
}

void Session::seedGenerators() {
    if (options_.seed) {
        seed_ = *options_.seed;
    } else {
        seed_ = options_.headless ? kHeadlessSeed : std::random_device()();
    }
    generators_ = std::make_unique<RandomEngines>(seed_);
}

void Session::reportError(const std::string& text) const {
    logError("%s\n", text.c_str());
    if (!options_.headless) showErrorBox(kProgramName, text);
}

}  // namespace kestrel::app
