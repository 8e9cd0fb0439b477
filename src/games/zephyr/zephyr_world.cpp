/*
 * Holds the game's state for a script context and connects it to the engine: window hooks, default
 * font, audio, players, progress and high scores. Construction wires the callbacks between the
 * parts, loadData reads the game's XML and the stored game mode, and tick then advances the
 * transitions and saves progress. Creating, deleting and choosing a player share one path that
 * saves, switches and reloads, so the state in memory follows the current player. Missing data or
 * a failed save is logged, and play goes on.
 */
#include "games/zephyr/zephyr_world.h"

#include <cstdint>

#include "assets/asset_store.h"
#include "audio/audio.h"
#include "base/text.h"
#include "games/zephyr/embedded_font.h"
#include "games/zephyr/natives/lua_commands.h"
#include "gfx/text/font_cache.h"
#include "script/audio_prefs.h"
#include "script/script_context.h"
#include "sdk/user/user_store.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kPauseCommand = "DoModal( 'scripts/pause.lua' );";
constexpr std::string_view kStandInFont = "fonts/myriad_pro.mvec";
constexpr std::string_view kGameModePref = "gamemode";

/// By game mode.
constexpr std::string_view kHiscoreTables[] = {"zephyrrun_storymode", "zephyrrun_endlesseasy",
                                               "zephyrrun_endlessmedium", "zephyrrun_endlesshard"};

bool isGameMode(int mode) {
    // The cast turns a negative mode into a huge value, -1 into 4294967295 with a 32-bit unsigned,
    // so one comparison rejects both ends.
    return static_cast<unsigned>(mode) <= kLastGameMode;
}

}  // namespace

std::string_view hiscoreTable(int mode) {
    // A mode out of range falls back to the first table. The index stays valid as long as the
    // array has an entry for each mode up to kLastGameMode.
    return kHiscoreTables[isGameMode(mode) ? mode : 0];
}

ZephyrWorld* findZephyrWorld(script::ScriptContext& context) {
    return context.worldAs<ZephyrWorld>();
}

bool cheatModeEnabled(const script::ScriptContext& context) {
    return leadingInteger(context.configValue("cheatmode")) != 0;
}

// Turns a missing asset into a log line and an empty text, so loadData hands its parsers an empty
// string and carries on.
std::string readAssetText(script::ScriptContext& context, std::string_view name) {
    std::optional<std::string> text = context.assets.readText(name);
    if (!text) {
        context.log.log("[zephyr] " + std::string(name) + " is missing");
        return {};
    }
    return std::move(*text);
}

// The callbacks capture this, so the world must stay at one address for as long as values and
// quests can call them.
ZephyrWorld::ZephyrWorld(script::ScriptContext& scriptContext) : context(scriptContext), sound(scriptContext.audio) {
    values.upgradePredicate = [this](const std::string& name, const std::string& category) {
        return upgrades.isOwned(name, category);
    };
    values.plotPredicate = [this](const std::string& story) { return plots.isActive(story); };
    quests.textLookup = [this](std::string_view key, const std::vector<std::string>& arguments) {
        return context.strings.format(key, arguments);
    };
    chooseDefaultFont();
    // Only the exact value "0" turns this off; any other text, "false" included, leaves it on.
    fixbugs = context.configValue("fixbugs") != "0";
    context.log.log(std::string("[zephyr] fixbugs ") + (fixbugs ? "on" : "off"));
    installTransitionHooks();
}

ZephyrWorld::~ZephyrWorld() {
    saveProgress();
}

void ZephyrWorld::installTransitionHooks() {
    // The window manager may outlive this world or go before it, so the hooks look the world up on every call.
    script::ScriptContext& run = context;
    ui::WindowManager& windows = context.windows;
    // The hooks capture the context, which therefore has to outlive them. When no world is found,
    // the filters return false and the draw hook does nothing.
    windows.inputFilter = [&run](const ui::InputEvent& event) {
        ZephyrWorld* world = findZephyrWorld(run);
        return world && world->transitions.blocksInput(event);
    };
    windows.messageFilter = [&run](const ui::Message& message) {
        ZephyrWorld* world = findZephyrWorld(run);
        return world && world->transitions.onMessage(message);
    };
    windows.messageFilterLow = kFirstTransition;
    windows.messageFilterHigh = kLastTransitionMessage;
    windows.postDrawHook = [&run](ui::DrawContext& drawContext) {
        if (ZephyrWorld* world = findZephyrWorld(run)) world->transitions.draw(drawContext);
    };
}

void ZephyrWorld::chooseDefaultFont() {
    gfx::text::FontCache* fonts = context.windows.fonts;
    if (!fonts) return;
    std::shared_ptr<gfx::text::Font> font = findEmbeddedFont(context.assets.root());
    context.log.log(font ? "[zephyr] embedded font from the game's executable"
                         : "[zephyr] no executable beside the assets: Myriad stands in for its embedded font");
    if (!font && context.assets.exists(kStandInFont)) font = fonts->getFont(kStandInFont);
    fonts->setFallbackFont(std::move(font));
}

void ZephyrWorld::tick(double nowMs) {
    now = nowMs;
    transitions.tick(nowMs);
    saveProgress();
}

void ZephyrWorld::setActive(bool active, double /*nowMs*/) {
    foreground = active;
    if (!active) showPauseMenu();
    if (context.audio) context.audio->setForeground(active);
}

void ZephyrWorld::updateAudio(audio::Audio& /*audio*/) {
    sound.update(now);
}

void ZephyrWorld::showPauseMenu() {
    if (!insideGame) return;
    // Cleared before the command is queued, so losing the foreground twice does not queue a second
    // menu. The flag has to be set again before the next pause can open one.
    insideGame = false;
    queueLuaCommand(context, kPauseCommand);
}

void ZephyrWorld::loadData(script::ScriptContext& scriptContext) {
    progress.setUserStore(scriptContext.userStore);
    if (!values.loadText(readAssetText(scriptContext, "values.xml"))) {
        scriptContext.log.log("[zephyr] values.xml did not load");
    }
    if (!levels.loadGoals(readAssetText(scriptContext, "levels/goals.xml"))) {
        scriptContext.log.log("[zephyr] levels/goals.xml did not load");
    }
    if (!achievements.load(readAssetText(scriptContext, "achievements.xml"))) {
        scriptContext.log.log("[zephyr] achievements.xml did not load");
    }
    if (scriptContext.userStore) {
        const int mode = leadingInteger(scriptContext.userStore->globalPref(kGameModePref, "0"));
        // A stored mode out of range is ignored and leaves gameMode and difficulty as they were.
        if (isGameMode(mode)) {
            gameMode = mode;
            difficulty = 0;
        }
    }
    reloadProgress(scriptContext);
}

// Runs at start-up and after a player switch, so a part that keeps per-player state has to be
// reset or reloaded here; otherwise it would carry over from the former player.
void ZephyrWorld::reloadProgress(script::ScriptContext& /*scriptContext*/) {
    logProgressLoad(progress.load());
    // The next level set-up reads the location's upgrades again, for this player.
    upgrades.clear();
    values.loadXml();
    quests.loadProgress();
    achievements.forgetNewlyEarned();
    tutorials.loadProgress();
}

void ZephyrWorld::logProgressLoad(ProgressLoad result) {
    const std::string& copy = progress.keptCopy();
    // Keeps what follows the last slash: "a/b.bad" gives "b.bad". Without a slash rfind returns
    // npos, and npos + 1 wraps to 0, so the whole text stays.
    const std::string copyName = copy.substr(copy.rfind('/') + 1);
    switch (result) {
        case ProgressLoad::kLoaded: return;
        case ProgressLoad::kPartlyReadKept:
            context.log.log("[zephyr] the progress file is damaged; kept as " + copyName +
                            ", going on with what could be read");
            return;
        case ProgressLoad::kPartlyReadNotKept:
            context.log.log(
                "[zephyr] the progress file is damaged, and no copy could be kept as zephyr-progress.txt.bad: going on "
                "with what could be read, and the file is left as it is for this run");
            return;
        case ProgressLoad::kDamagedKept:
            context.log.log("[zephyr] the progress file is not readable; kept as " + copyName +
                            ", starting from defaults");
            return;
        case ProgressLoad::kDamagedNotKept:
            context.log.log(
                "[zephyr] the progress file is not readable, and no copy could be kept as zephyr-progress.txt.bad: "
                "starting from defaults, and the file is left as it is for this run");
            return;
        case ProgressLoad::kUnreadable:
            context.log.log(
                "[zephyr] the progress file could not be opened: starting from defaults, and the file is left as it "
                "is for this run");
            return;
    }
}

bool ZephyrWorld::saveProgress() {
    if (progress.save()) {
        saveFailing_ = false;
        return true;
    }
    // Saving is asked for on each tick, so only the first of a row of failures is logged. The next
    // success clears the flag, and a later failure is logged again.
    if (!saveFailing_) {
        context.log.log("[zephyr] the progress file " + progress.filePath() +
                        " could not be written; trying again with each change");
    }
    saveFailing_ = true;
    return false;
}

void ZephyrWorld::setGameMode(script::ScriptContext& scriptContext, int mode) {
    if (!isGameMode(mode)) return;
    gameMode = mode;
    difficulty = 0;
    storeGameModePref(scriptContext);
}

void ZephyrWorld::storeGameModePref(script::ScriptContext& scriptContext) {
    if (scriptContext.userStore) scriptContext.userStore->setGlobalPref(kGameModePref, std::to_string(gameMode));
}

// Saves first, while the progress in memory still belongs to the outgoing player; the reload then
// replaces it. When change returns false, nothing is reloaded and the state in memory stays in
// use.
template <typename Change>
void ZephyrWorld::switchPlayer(script::ScriptContext& scriptContext, const Change& change) {
    if (!scriptContext.userStore) return;
    // The switch goes on after a failed write: holding the player back would not make the disk take it.
    saveProgress();
    if (!change(*scriptContext.userStore)) return;
    script::applyAudioPrefs(scriptContext);
    reloadProgress(scriptContext);
}

void ZephyrWorld::createUser(script::ScriptContext& scriptContext, std::string_view name) {
    switchPlayer(scriptContext, [&](sdk::UserStore& users) {
        if (users.createUser(name) >= 0) return true;
        scriptContext.log.log(
            "[user] CreateNewUser: rejected the name (empty, too long, bad UTF-8 or control characters)");
        return false;
    });
}

void ZephyrWorld::deleteUser(script::ScriptContext& scriptContext, int index) {
    switchPlayer(scriptContext, [&](sdk::UserStore& users) {
        // Both branches lead to the reload, even if the deletion was refused and the player before
        // index was asked for instead. The subtraction is done in 64 bits because index - 1 would
        // overflow an int at its minimum.
        if (!users.deleteUser(index)) users.setCurrentUser(static_cast<int>(std::int64_t{index} - 1));
        return true;
    });
}

void ZephyrWorld::setCurrentUser(script::ScriptContext& scriptContext, int index) {
    switchPlayer(scriptContext, [&](sdk::UserStore& users) { return users.setCurrentUser(index); });
}

void ZephyrWorld::renameCurrentUser(script::ScriptContext& scriptContext, std::string_view newName) {
    sdk::UserStore* users = scriptContext.userStore.get();
    if (!users) return;
    struct Kept {
        std::string_view table;
        std::int64_t score;
        std::string text1;
    };
    const int index = std::max(users->currentUser(), 0);
    const std::string oldName = users->userName(index);
    std::vector<Kept> kept;
    for (const std::string_view table : kHiscoreTables) {
        // Scores are collected before the rename, since they are found by the old name. The first
        // match in a table ends its search, so at most one score per table is logged again.
        for (const sdk::HiscoreEntry& entry : users->hiscores().table(table)) {
            if (entry.name != oldName) continue;
            kept.push_back({table, entry.score, entry.text1});
            break;
        }
    }
    if (!users->renameUser(index, newName)) {
        scriptContext.log.log("[user] ChangeCurrentUserName: nothing renamed");
        return;
    }
    // Each score is logged again with the medals as they stand now, not with the second text of
    // the old entry.
    const std::string medals = achievements.medalsText();
    for (const Kept& entry : kept) {
        users->logScore(static_cast<double>(entry.score), entry.text1, medals, entry.table);
    }
}

void ZephyrWorld::submitScore(script::ScriptContext& scriptContext, std::int64_t score, std::string_view text1,
                              std::string_view text2) {
    if (scriptContext.userStore) {
        // The conversion to double is exact up to 2^53; a larger score may be rounded. The table
        // follows the mode at the time of the call, so a change of mode before submitting files
        // the score elsewhere.
        scriptContext.userStore->logScore(static_cast<double>(score), text1, text2, hiscoreTable(gameMode));
    }
}

}  // namespace kestrel::games::zephyr
