/*
 * Turns what the simulation reports into what the player sees and hears. `handleEvents` takes the
 * waiting events and sends each to its handler: the end of production, a change of pause and the
 * first miss have their own, and the others become sounds. `updateTexts` runs apart from the
 * events, once per tick, and compares the simulation with the last texts given out, so labels are
 * touched only on a change. Child windows are looked up by name at each use, and an absent one is
 * passed over.
 */
#include <string>

#include "audio/audio.h"
#include "games/orv1/factory/factory_game.h"
#include "games/orv1/orv1_world.h"
#include "games/orv1/sound/music_queue.h"
#include "games/orv1/sound/sounds.h"
#include "games/orv1/text/game_text.h"
#include "lua/helpers.h"
#include "script/script_context.h"
#include "ui/script_sink.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv1 {
namespace {

constexpr const char* kGunCursor = "gun_aimer";
constexpr const char* kNormalCursor = "cursor";
constexpr double kStepMs = FactorySim::kStepMs;

}  // namespace

void FactoryGame::showStart() {
    setCursor(kGunCursor, true);
    showChild("keeper", false);
    const std::pair<const char*, std::string*> texts[] = {
        {"timer", &timerText_}, {"counter", &counterText_}, {"countdown", &countdownText_}};
    const char* const fresh[] = {"1:00", "0", "3"};
    // The labels are written without the comparison in `setChildText`, since a label may show
    // something else than the remembered text. Both are brought to the same value here, so later
    // comparisons hold.
    for (std::size_t i = 0; i < 3; ++i) {
        *texts[i].second = fresh[i];
        giveText(texts[i].first, fresh[i]);
    }
    showChild("countdown", true);
    countdownShown_ = true;
    manager.addTimer(id, kStepMs, true);
    startMusic("minigame.ogg");
}

void FactoryGame::handleEvents() {
    // A handler may run Lua, which may close this window; the events were taken first, and the window outlives the
    // call, so they are all told.
    for (const FactoryEvent& event : sim_->takeEvents()) handleEvent(event);
}

void FactoryGame::handleEvent(const FactoryEvent& event) {
    switch (event.kind) {
        case FactoryEventKind::kProductionOver: onProductionOver(event.arg != 0); break;
        case FactoryEventKind::kPauseChanged: onPauseChanged(event.arg != 0); break;
        case FactoryEventKind::kFirstMiss: queueKeeperRemark(); break;
        default: playSound(factoryEventSound(event)); break;
    }
}

void FactoryGame::onProductionOver(bool shutDown) {
    if (shutDown) startMusic("");
    playSound("factory_shut_down");
    showGameOver();
}

void FactoryGame::onPauseChanged(bool paused) {
    // The audio follows the event and not the call that asked for the pause, so a pause by key,
    // script or lost focus takes the same path.
    if (context_.audio) context_.audio->setGamePaused(paused);
    showChild("paused", paused);
    const char* key = paused ? "resume" : "pause";
    // The key serves as its own fallback: without a translation the label reads "resume" or
    // "pause".
    if (ui::Window* label = findByName("pause_label"); label && label->hasLabel()) label->setLabel(text(key, key));
    setCursor(paused ? kNormalCursor : kGunCursor, false);
}

void FactoryGame::queueKeeperRemark() {
    if (!context_.host || !manager.scriptSink) return;
    // The remark is put into the game's command queue as a function and not run on the spot.
    // Quoting keeps the character's name a single Lua string whatever characters it holds.
    manager.scriptSink->runString("table.insert(gCommandQueue, function() local c = LCharacter:ByName(" +
                                  script::quoteForGameLua(character_) +
                                  ") c:UIModalSpecial(GetString('wasted_once')) end)");
}

void FactoryGame::showGameOver() {
    const std::string& verdict = sim_->verdict();
    // The text made for the port comes first: port "a" and verdict "good" look up "a_good", then
    // "good", and in the end show the word "good" itself.
    std::string shown = text(port_ + "_" + verdict, "");
    if (shown.empty()) shown = text(verdict, verdict);
    if (ui::Window* keeper = findByName("keeper")) setWindowLabel(keeper->findByName("chartext"), shown);
    showChild("gamestart", false);
    showChild("gameend", true);
    showChild("keeper", true);
    setCursor(kNormalCursor, false);
}

void FactoryGame::updateTexts() {
    setChildText("counter", counterText_, std::to_string(sim_->productCount()));
    if (sim_->state() == FactoryState::kCountdown) {
        setChildText("countdown", countdownText_, std::to_string(sim_->countdown()));
    }
    // The flag lets the panel be hidden once instead of on every tick. It follows
    // `countdownActive` and not the state, so the panel does not vanish merely because the round
    // is paused during the countdown, as long as the simulation still calls it active.
    if (countdownShown_ && !sim_->countdownActive()) {
        countdownShown_ = false;
        showChild("countdown", false);
    }
    // Outside play the label keeps its last value, so the time stays readable during a pause and
    // after the end.
    if (sim_->state() == FactoryState::kPlaying) setChildText("timer", timerText_, sim_->clockText());
}

void FactoryGame::setCursor(std::string_view cursor, bool simple) {
    // A repeated name ends here, so `simple` has an effect only when the cursor really changes.
    if (cursor == cursorName_) return;
    cursorName_ = cursor;
    const bool isGun = cursor == kGunCursor;
    const std::string image = isGun ? (simple ? "cursor/gun_aimer?simple" : "cursor/gun_aimer") : "cursor/cursor";
    const int hotSpot = isGun ? 16 : 1;
    // The name was stored above even if the change fails, so a failure is reported once per change
    // and not tried again for the same name.
    if (context_.setCursor && context_.setCursor(image, hotSpot, hotSpot)) return;
    context_.reportUnimplemented("cursor." + cursorName_, "cursor " + cursorName_ + " (the cursor is not changed)");
}

void FactoryGame::playSound(std::string_view sound) {
    if (!sound.empty()) script::orv1PlaySound(context_, sound);
}

void FactoryGame::startMusic(const std::string& track) {
    Orv1World* world = currentWorld(context_);
    // The music queue belongs to the world, so without a first-game world the window plays no
    // music.
    if (!world || !context_.audio) return;
    AudioMusicSink sink(*context_.audio);
    world->musicQueue.start(sink, track, context_.clock.nowMs);
}

void FactoryGame::setChildText(std::string_view child, std::string& shown, const std::string& text) {
    if (text == shown) return;
    shown = text;
    giveText(child, text);
}

void FactoryGame::giveText(std::string_view child, const std::string& text) {
    if (ui::Window* window = findByName(child); window && window->hasLabel()) window->setLabel(text);
}

void FactoryGame::showChild(std::string_view child, bool visible) {
    if (ui::Window* window = findByName(child)) window->setVisible(visible);
}

std::string FactoryGame::text(std::string_view key, std::string_view fallback) const {
    return gameText(context_.strings, key, fallback);
}

}  // namespace kestrel::game::orv1
