/*
 * Implements the Lua functions for game mode, players, managed values, levels and the state map. A
 * native typically reads its arguments, finds the running world through worldOf, and then hands
 * the request to the world or returns a value from it. Four tables pair the Lua names with the
 * functions, and each has a bind function that registers it. SetCurrentLevel, SetManagedValue and
 * the GetManaged functions share one store, world->values, so a script can reach the level through
 * either route.
 */
#include <cmath>

#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "games/zephyr/natives/lua_commands.h"
#include "games/zephyr/natives/natives.h"
#include "games/zephyr/zephyr_world.h"
#include "script/native.h"
#include "ui/window_id.h"
#include "ui/window_manager.h"

// Game mode, players, flags, managed values, levels and the state map.
namespace kestrel::games::zephyr {
namespace {

/// Closing more would mean that closing does not work.
constexpr int kMaxModalsClosed = 64;

constexpr std::string_view kHighestLevel = "highest_level";
constexpr std::string_view kCurrentLevel = "current_level";

// Looks the world up afresh at each call, so no native keeps a pointer to a world that has since
// been replaced. Null means that no spin-off world is running.
ZephyrWorld* worldOf(const script::NativeCall& call) {
    return findZephyrWorld(call.context());
}

int setCurrentGameMode(script::NativeCall& call) {
    const int mode = call.integer(1);
    if (ZephyrWorld* world = worldOf(call)) world->setGameMode(call.context(), mode);
    return 0;
}

int getCurrentGameMode(script::NativeCall& call) {
    const ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->gameMode : 0);
}

// Keeps mode and difficulty in step: difficulties 0 to 2 correspond to modes 1 to 3. Difficulty 2
// chosen in mode 1 gives mode 3. Mode 0 stays 0 and only the difficulty changes. A difficulty
// outside 0 to 2 changes nothing.
int setCurrentDifficulty(script::NativeCall& call) {
    const int difficulty = call.integer(1);
    ZephyrWorld* world = worldOf(call);
    if (!world || difficulty < 0 || difficulty > 2) return 0;
    const int mode = world->gameMode;
    if (mode > 0) world->gameMode = difficulty + 1;
    world->difficulty = difficulty;
    // Stores the preference only when the mode really changed, and after both fields are set, so
    // whatever is stored reflects the new pair.
    if (world->gameMode != mode) world->storeGameModePref(call.context());
    return 0;
}

int getCurrentDifficulty(script::NativeCall& call) {
    const ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->difficulty : 0);
}

int createNewUser(script::NativeCall& call) {
    const std::string name = call.string(1);
    if (ZephyrWorld* world = worldOf(call)) world->createUser(call.context(), name);
    return 0;
}

int setCurrentUser(script::NativeCall& call) {
    const int index = call.integer(1);
    if (ZephyrWorld* world = worldOf(call)) world->setCurrentUser(call.context(), index);
    return 0;
}

int deleteUser(script::NativeCall& call) {
    const int index = call.integer(1);
    if (ZephyrWorld* world = worldOf(call)) world->deleteUser(call.context(), index);
    return 0;
}

int changeCurrentUserName(script::NativeCall& call) {
    const std::string name = call.string(1);
    if (ZephyrWorld* world = worldOf(call)) world->renameCurrentUser(call.context(), name);
    return 0;
}

// Records the flag before it looks at the foreground. The pause dialog is queued, not opened here,
// so it appears when the scripts work through their command queue and not in the middle of this
// call.
int insideGame(script::NativeCall& call) {
    const bool inside = call.boolean(1);
    ZephyrWorld* world = worldOf(call);
    if (!world) return 0;
    world->insideGame = inside;
    // A game that starts while the window is in the background starts paused; the flag stays set.
    if (inside && !world->foreground) queueLuaCommand(call.context(), "DoModal( 'scripts/pause.lua' );");
    return 0;
}

int areInsideGame(script::NativeCall& call) {
    const ZephyrWorld* world = worldOf(call);
    return call.results(world && world->insideGame);
}

int isGameLoaded(script::NativeCall& call) {
    const ZephyrWorld* world = worldOf(call);
    return call.results(world && world->gameLoaded);
}

int setQuitting(script::NativeCall& call) {
    const bool quitting = call.boolean(1);
    if (ZephyrWorld* world = worldOf(call)) world->quitting = quitting;
    return 0;
}

int areQuitting(script::NativeCall& call) {
    const ZephyrWorld* world = worldOf(call);
    return call.results(world && world->quitting);
}

// Closes dialogs from the top down until one entry is left on the modal stack; that last one is
// not touched. The counter ends the loop even if a pop fails to shorten the stack, which would
// otherwise spin forever.
int quitToMainMenu(script::NativeCall& call) {
    ui::WindowManager& windows = call.context().windows;
    for (int closed = 0; closed < kMaxModalsClosed && windows.modalStack().size() > 1; ++closed) {
        // popModal takes the window's id as text, so the id of the top window is formatted first.
        // The top is read again on each pass because the previous pop changed it.
        windows.popModal(ui::formatWindowId(windows.topModal()->id));
    }
    if (ZephyrWorld* world = worldOf(call)) world->sound.forgetSounds();
    return 0;
}

// Serves two Lua names, GetLastLevelCompleted and GetHighestComplete, so a change here affects
// both. A value that was never set gives 0.
int getLastLevelCompleted(script::NativeCall& call) {
    ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->values.getInt(kHighestLevel, 0) : 0);
}

int getScore(script::NativeCall& call) {
    return call.results(0);
}

// Gives a whole number from 1 to n, both included. An n below 1 is logged and gives 1, so a script
// that indexes a list with the result always gets at least 1.
int random(script::NativeCall& call) {
    const double n = call.number(1);
    // NaN and numbers beyond 64 bits take the way of those below 1.
    if (n >= 1 && n < 0x1p63) {
        // The fraction is cut off, so 6.9 acts as 6. The range test above keeps this cast defined
        // and k at least 1, so the remainder below never divides by zero.
        const auto k = static_cast<std::int64_t>(n);
        const std::uint32_t draw = call.context().random.choices()();
        // With k = 6, a draw of 20 leaves 2 and gives 3. The draw is widened to 64 bits first, so
        // that k may exceed 32 bits; the result then still cannot pass the largest draw plus 1.
        return call.results(static_cast<double>(1 + static_cast<std::int64_t>(draw) % k));
    }
    call.context().log.log("[zephyr] random(0): returning 1");
    return call.results(1);
}

// A remainder that takes the sign of the divisor, unlike C++'s own. For rem(-1, 5), -1 / 5 is
// -0.2, its floor is -1, and -1 + 5 gives 4, where `%` would give -1.
int rem(script::NativeCall& call) {
    const double a = call.number(1);
    const double b = call.number(2);
    const double r = a - std::floor(a / b) * b;
    // A divisor of 0 makes r not a number, and so does an infinite dividend. Those cases give 0
    // instead of reaching the conversion to int.
    return call.results(std::isfinite(r) ? saturate(r) : 0);
}

int getManagedInt(script::NativeCall& call) {
    const std::string name = call.string(1);
    const int fallback = call.integer(2);
    ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->values.getInt(name, fallback) : fallback);
}

int getManagedUint(script::NativeCall& call) {
    const std::string name = call.string(1);
    const double fallback = call.number(2);
    ZephyrWorld* world = worldOf(call);
    if (!world) return call.results(fallback);
    // Brings the default into the range of a 64-bit integer before it is narrowed, because casting
    // an out-of-range double directly is undefined. A default of -5 becomes 0, and 4294967301,
    // which is 2^32 + 5, becomes 5.
    const std::int64_t step = fallback <= 0 ? 0 : saturate<std::int64_t>(fallback);
    // The store takes 32 bits; a larger default wraps, as it always has.
    return call.results(world->values.getUint(name, static_cast<std::uint32_t>(step)));
}

int getManagedReal(script::NativeCall& call) {
    const std::string name = call.string(1);
    const double fallback = call.number(2);
    ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->values.getReal(name, fallback) : fallback);
}

int setManagedValue(script::NativeCall& call) {
    const std::string name = call.string(1);
    const double value = call.number(2);
    const bool save = call.boolean(3);
    if (ZephyrWorld* world = worldOf(call)) world->values.set(name, value, save);
    return 0;
}

int getMasteryScore(script::NativeCall& call) {
    const int level = call.integer(1);
    const ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->levels.masteryScore(level) : 0);
}

int getGoalScore(script::NativeCall& call) {
    const int level = call.integer(1);
    const ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->levels.goalScore(level) : 0);
}

int getCurrentResult(script::NativeCall& call) {
    const ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->levels.levelStatus(world->levels.currentLevel()) : 0);
}

int getCurrentLevel(script::NativeCall& call) {
    const ZephyrWorld* world = worldOf(call);
    return call.results(world ? world->levels.currentLevel() : 0);
}

int setCurrentLevel(script::NativeCall& call) {
    const int level = call.integer(1);
    // Writes with the save argument set, the one that SetManagedValue leaves to the script.
    if (ZephyrWorld* world = worldOf(call)) world->values.set(kCurrentLevel, level, true);
    return 0;
}

int setState(script::NativeCall& call) {
    const std::string key = call.string(1);
    const std::string value = call.string(2);
    if (ZephyrWorld* world = worldOf(call)) setStateValue(world->stateMap, key, value);
    return 0;
}

constexpr script::Native kGameNatives[] = {
    {"SetCurrentGameMode", setCurrentGameMode},
    {"GetCurrentGameMode", getCurrentGameMode},
    {"SetCurrentDifficulty", setCurrentDifficulty},
    {"GetCurrentDifficulty", getCurrentDifficulty},
    {"CreateNewUser", createNewUser},
    {"SetCurrentUser", setCurrentUser},
    {"DeleteUser", deleteUser},
    {"ChangeCurrentUserName", changeCurrentUserName},
    {"InsideGame", insideGame},
    {"AreInsideGame", areInsideGame},
    {"IsGameLoaded", isGameLoaded},
    {"SetQuitting", setQuitting},
    {"AreQuitting", areQuitting},
    {"QuitToMainMenu", quitToMainMenu},
    {"GetLastLevelCompleted", getLastLevelCompleted},
    {"GetScore", getScore},
    {"random", random},
    {"rem", rem},
};

constexpr script::Native kManagedValueNatives[] = {
    {"GetManagedInt", getManagedInt},
    {"GetManagedUint", getManagedUint},
    {"GetManagedReal", getManagedReal},
    {"SetManagedValue", setManagedValue},
};

// GetHighestComplete is a second name for getLastLevelCompleted; the other names have functions of
// their own.
constexpr script::Native kLevelNatives[] = {
    {"GetMasteryScore", getMasteryScore},   {"GetGoalScore", getGoalScore},
    {"GetCurrentResult", getCurrentResult}, {"GetHighestComplete", getLastLevelCompleted},
    {"GetCurrentLevel", getCurrentLevel},   {"SetCurrentLevel", setCurrentLevel},
};

constexpr script::Native kStateNatives[] = {{"_SetState", setState}};

}  // namespace

void bindGameNatives(lua_State* L, script::ScriptContext& context) {
    script::registerNatives(L, context, kGameNatives);
}

void bindManagedValueNatives(lua_State* L, script::ScriptContext& context) {
    script::registerNatives(L, context, kManagedValueNatives);
}

void bindLevelNatives(lua_State* L, script::ScriptContext& context) {
    script::registerNatives(L, context, kLevelNatives);
}

void bindStateNatives(lua_State* L, script::ScriptContext& context) {
    script::registerNatives(L, context, kStateNatives);
}

// Either counts an entry up or overwrites it. With "4" stored under "visits", the key "++visits"
// leaves "5"; without an entry it leaves "1". A plain key replaces whatever was there, including a
// count.
void setStateValue(std::map<std::string, std::string, std::less<>>& map, std::string_view key, std::string_view value) {
    if (key.size() >= 2 && key.starts_with("++")) {
        const std::string name(key.substr(2));
        const auto found = map.find(name);
        // Counts are kept as text, so the old one is parsed each time. The addition saturates: a
        // count at the largest int stays there instead of overflowing.
        const int count = found != map.end() ? leadingInteger(found->second) : 0;
        map.insert_or_assign(name, std::to_string(saturatingAdd(count, 1)));
        return;
    }
    map.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace kestrel::games::zephyr
