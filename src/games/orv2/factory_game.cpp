/*
 * Runs a factory round whose surrounding panels belong to the Lua scripts. init keeps the style
 * values that the final rating needs, resumeMinigame starts or continues the round, and pauses and
 * the end call Lua globals. The started_ flag holds back pauses, their callbacks and the colour
 * warning until the round has begun.
 */
#include "games/orv2/factory_game.h"

#include <cmath>

#include "audio/audio.h"
#include "base/format.h"
#include "game/scene/scene_sprites.h"
#include "games/orv2/factory_spec.h"
#include "games/orv2/sound_path.h"
#include "lua/helpers.h"
#include "script/script_context.h"
#include "script/script_host.h"
#include "ui/style.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv2 {
namespace {

constexpr double kIngredientRateMs = 350;

struct PauseCallback {
    std::string_view key;
    const char* function;
};

// The keys must match those passed to pause: missPauseKey gives "factory_waste" and onColorStart
// uses "factory_color".
constexpr PauseCallback kPauseCallbacks[] = {
    {FactoryWindow::kPlainPauseKey, "MinigamePause"},
    {"factory_waste", "MinigameWarn"},
    {"factory_color", "MinigameColor"},
};

}  // namespace

FactoryGame::FactoryGame(ui::WindowManager& owner, script::ScriptContext& context)
    : ChocolateFactory(owner, context, PanelFiller{}) {}

FactoryGame::~FactoryGame() = default;

FactoryGame* FactoryGame::current(const ui::WindowManager& windows) {
    return dynamic_cast<FactoryGame*>(FactoryWindow::current(windows));
}

ChocolateSpec FactoryGame::spec(const ui::Style& style) const {
    return factorySpec(style);
}

void FactoryGame::init(const ui::Style& style) {
    ChocolateFactory::init(style);
    // The recipe lists repeated ingredients separately, so two of one and one of another make a
    // size of 3.
    recipeSize_ = static_cast<int>(factorySpec(style).recipe.size());
    ingredientRateMs_ = style.number("ingredientrate").value_or(kIngredientRateMs);
    const std::optional<double> colors = style.number("colorcount");
    // Only an explicit 0 turns colour mode off; a missing key leaves it on. The style is asked
    // directly because factorySpec raises the count to at least 1.
    colorMode_ = !(colors && *colors == 0);
    colorWarnPending_ = style.boolean("colorWarn").value_or(false);
}

double factoryPerformance(std::uint32_t score, std::uint32_t misses, std::size_t missPoints, double gameTimeMs,
                          double ingredientRateMs, int recipeSize, bool colorMode) {
    // Without miss points there is no limit to reach, so misses alone never give -1.
    if (missPoints > 0 && misses >= missPoints) return -1;
    if (ingredientRateMs <= 0 || recipeSize < 1) return 0;
    const double brought = std::floor(gameTimeMs / ingredientRateMs);
    // Counts one point per finished recipe and, in colour mode, one more per ingredient. In 60000
    // ms at 350 ms each, 171 ingredients come; a recipe of 3 gives 57, or 228 with colours, so a
    // score of 114 rates 50.
    const double best = std::floor(brought / recipeSize) + (colorMode ? brought : 0);
    if (best <= 0) return 0;
    return std::trunc(static_cast<double>(score) * 100 / best);
}

double FactoryGame::performance() const {
    return factoryPerformance(score(), misses(), settings().missPoints.size(), settings().gameTimeMs, ingredientRateMs_,
                              recipeSize_, colorMode_);
}

void FactoryGame::resumeMinigame(lua_State* L) {
    if (!started_) {
        start(L);
        // Set after start returns, so a pause raised within start would call no script function.
        started_ = true;
    } else if (state() != State::kOver) {
        resume(L);
    }
}

void FactoryGame::pauseMinigame(lua_State* L) {
    if (started_ && state() != State::kOver) pause(L, kPlainPauseKey);
}

void FactoryGame::resetMinigame() {
    // Cleared before the reset, so that a pause during it stays silent and the next resumeMinigame
    // starts a new round.
    started_ = false;
    resetForStart();
}

void FactoryGame::draw(ui::DrawContext& context) {
    FactoryWindow::draw(context);
    drawScene(factoryLayer(), context, context.alpha);
}

std::string FactoryGame::describe() const {
    int popups = 0;
    for (const ChocolateTray* tray : trays()) popups += tray->popupMs() > 0 ? 1 : 0;
    return ChocolateFactory::describe() +
           format(" popups=%d started=%d performance=%f", popups, started_ ? 1 : 0, performance());
}

void FactoryGame::showGameOver() {
    setButtons(false, false);
    // The script receives the rating, not the raw score; -1 tells it that the miss points ran out.
    callLuaGlobal(luaThread(), "MinigameEnd", performance());
}

void FactoryGame::soundEvent(std::string_view event) {
    const std::string sound = factorySoundName(event);
    script::ScriptContext& context = scriptContext();
    if (!sound.empty() && context.audio) context.audio->playFile(script::orv2SoundPath(sound));
}

void FactoryGame::onPause(lua_State* L, const std::string& key) {
    if (!started_ || state() == State::kOver) return;
    for (const PauseCallback& callback : kPauseCallbacks) {
        if (callback.key == key) {
            callLuaGlobal(L, callback.function);
            return;
        }
    }
    scriptContext().logOnce("orv2-factory-key-" + key,
                            "[orv2] FactoryGame: no callback for the pause key '" + key + "'");
}

void FactoryGame::onColorStart() {
    if (!started_ || !colorWarnPending_ || state() != State::kPlaying) return;
    // Cleared before pausing, so script code run by the pause cannot bring the warning up again.
    // Only init sets the flag, so a reset does not repeat the warning.
    colorWarnPending_ = false;
    pause(luaThread(), "factory_color");
}

void FactoryGame::callLuaGlobal(lua_State* L, const char* function, std::optional<double> argument) {
    script::ScriptContext& context = scriptContext();
    script::StackGuard guard(L);
    lua_pushstring(L, function);
    lua_gettable(L, LUA_GLOBALSINDEX);
    // A missing global is logged once per name and the round goes on. The value fetched stays on
    // the stack here, as an error message does after a failed call; both are left to the guard.
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        context.logOnce(std::string("orv2-factory-no-") + function,
                        std::string("[orv2] FactoryGame: the Lua global ") + function + " is not defined, not called");
        return;
    }
    if (argument) lua_pushnumber(L, *argument);
    // The protected call catches an error in the script, which is logged and does not reach the
    // caller.
    if (lua_pcall(L, argument ? 1 : 0, 0, 0) != 0) context.logLuaError(L);
}

}  // namespace kestrel::game::orv2
