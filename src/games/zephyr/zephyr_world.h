#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "games/zephyr/rules/achievements.h"
#include "games/zephyr/rules/level_records.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/rules/quest_manager.h"
#include "games/zephyr/rules/upgrade_store.h"
#include "games/zephyr/screens/reward_notifier.h"
#include "games/zephyr/screens/transitions.h"
#include "games/zephyr/sound/zephyr_sound.h"
#include "games/zephyr/story/plot.h"
#include "games/zephyr/story/tutorial_manager.h"
#include "script/game_state.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// The game modes, as the scripts and the "gamemode" preference number them.
enum class GameMode { kStory = 0, kEndlessEasy = 1, kEndlessMedium = 2, kEndlessHard = 3 };
inline constexpr int kLastGameMode = 3;

/// The spin-off's world: its stores, its sound player and its flags, for the run. Natives and windows find it through
/// `findZephyrWorld` each time they need it. Its members point at one another, so they are built in the order of
/// declaration and never moved. Main thread only.
class ZephyrWorld final : public script::GameState {
public:
    /// Touches neither the user folder nor the scripts: those come with `loadData`.
    explicit ZephyrWorld(script::ScriptContext& context);
    /// Writes a pending change of the progress; touches no window.
    ~ZephyrWorld() override;
    ZephyrWorld(const ZephyrWorld&) = delete;
    ZephyrWorld& operator=(const ZephyrWorld&) = delete;

    void tick(double nowMs) override;
    void setActive(bool active, double nowMs) override;
    void updateAudio(audio::Audio& audio) override;

    /// The game's data files and the current player's progress. Runs once, after the user store exists.
    void loadData(script::ScriptContext& context);
    /// The current player's progress, and what is read from it.
    void reloadProgress(script::ScriptContext& context);
    /// Writes the progress when it changed. A failure is logged once until a write succeeds again.
    bool saveProgress();
    /// Opens the pause dialog while a game is played.
    void showPauseMenu();

    /// Modes outside 0 to 3 change nothing.
    void setGameMode(script::ScriptContext& context, int mode);
    void storeGameModePref(script::ScriptContext& context);

    // Players: each writes the outgoing player's progress first and reloads what belongs to the current one. Without
    // a user store they do nothing.
    void createUser(script::ScriptContext& context, std::string_view name);
    void deleteUser(script::ScriptContext& context, int index);
    void setCurrentUser(script::ScriptContext& context, int index);
    /// The player takes their best scores along to the new name.
    void renameCurrentUser(script::ScriptContext& context, std::string_view newName);
    /// Files the current player's score in the table of the game mode; scores below 1 are refused.
    void submitScore(script::ScriptContext& context, std::int64_t score, std::string_view text1,
                     std::string_view text2);

    script::ScriptContext& context;
    /// The script clock of the last tick.
    double now = 0;
    bool foreground = true;
    int shopWindowId = 0;
    /// The engine's repairs of the game's data.
    bool fixbugs = true;
    int gameMode = 0;
    int difficulty = 0;
    bool insideGame = false;
    /// A shop floor window is open.
    bool gameLoaded = false;
    bool quitting = false;
    ProgressStore progress;
    ManagedValueStore values{progress};
    UpgradeStore upgrades{progress};
    QuestManager quests{progress, values, upgrades};
    PlotManager plots{context};
    LevelRecords levels{progress, values};
    Achievements achievements{progress, values};
    RewardNotifier rewardNotifier{context, achievements};
    /// What `_SetState` stores.
    std::map<std::string, std::string, std::less<>> stateMap;
    /// The level set-ups of this run.
    int playCount = 0;
    TutorialManager tutorials{context, progress, fixbugs, gameMode, stateMap, playCount};
    TransitionManager transitions{context};
    ZephyrSound sound;

private:
    void installTransitionHooks();
    void chooseDefaultFont();
    void logProgressLoad(ProgressLoad result);
    /// Runs `change` on the user store between writing the progress and reloading it.
    template <typename Change>
    void switchPlayer(script::ScriptContext& context, const Change& change);

    bool saveFailing_ = false;
};

/// The run's spin-off world; null while another game runs.
ZephyrWorld* findZephyrWorld(script::ScriptContext& context);

/// The high-score table of a game mode; a mode outside 0 to 3 has the story's.
std::string_view hiscoreTable(int mode);

/// Whether the setting "cheatmode" is a number other than 0.
bool cheatModeEnabled(const script::ScriptContext& context);

/// The text of an asset; "" when it is missing, which is logged.
std::string readAssetText(script::ScriptContext& context, std::string_view name);

}  // namespace kestrel::games::zephyr
