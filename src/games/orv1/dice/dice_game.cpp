/*
 * Plays one round of dice between player and opponent inside a dialog. A roll draws the final
 * faces first and starts a repeating timer; each tick advances a clock, asks `dice::tumblingAt`
 * how many dice still move, and builds a frame with random faces for those and final faces for the
 * rest. When none moves, the outcome is worked out, the last frame is shown, and the closing step
 * switches the dialog's controls and hands the bet to the script. The dice must have been counted
 * in `postChildrenInit` before a roll.
 */
#include "games/orv1/dice/dice_game.h"

#include "audio/audio.h"
#include "base/format.h"
#include "base/numbers.h"
#include "game/dice/dice_timing.h"
#include "games/orv1/orv1_world.h"
#include "games/orv1/sound/sounds.h"
#include "script/script_context.h"
#include "ui/script_sink.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_search.h"

namespace kestrel::game::orv1 {
namespace {

constexpr int kFaces = 6;
constexpr std::string_view kRollSound = "dice_game_roll";

/// Shown or hidden when the roll ends, wherever they are.
constexpr std::string_view kHiddenAtEnd[] = {"stop", "stop_label", "intro"};
constexpr std::string_view kShownAtEnd[] = {"leave", "leave_label"};
constexpr std::string_view kMessages[] = {"win_message", "lose_message", "draw_message"};

struct Verdict {
    std::string_view name;
    std::string_view message;
    std::string_view sound;
};

// Indexed by the numeric value of `Outcome`, so the rows must keep the order of that enum: `kTie`
// is 3 and picks the "tie" row. A new outcome needs a row at the same place.
constexpr Verdict kVerdicts[] = {
    {"none", "", ""},
    {"win", "win_message", "dice_game_win"},
    {"lose", "lose_message", "dice_game_lose"},
    {"tie", "draw_message", "dice_game_tie"},
};

const Verdict& verdictOf(DiceGame::Outcome outcome) {
    return kVerdicts[static_cast<std::size_t>(outcome)];
}

std::string dieName(int die) {
    return "die" + std::to_string(die + 1);
}

// Faces run from 0 to 5 in the code and from 1 to 6 in the image names, so face 0 is "image/die1".
std::string faceImage(int face) {
    return "image/die" + std::to_string(face + 1);
}

// Searches the whole manager, not just this window's children, and skips a name it does not find,
// so a dialog may leave out any of these parts.
void setShown(const ui::WindowManager& manager, std::string_view name, bool shown) {
    if (ui::Window* window = manager.findByName(name)) window->setVisible(shown);
}

}  // namespace

void DiceGame::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    diceCount_ = 0;
    // Counting stops at the first gap: with "die1", "die2" and "die4" present the count is 2. Each
    // die found starts on face 0, which matches the zeros in `shownValues_`, so `applyFrame` can
    // compare from the first tick on.
    while (diceCount_ < kMaxDice) {
        auto* die = ui::findAs<ui::BitmapWindow>(*this, dieName(diceCount_));
        if (!die) break;
        die->setImage(faceImage(0), 1.0);
        ++diceCount_;
    }
    finalValues_ = {};
    for (const std::string_view message : kMessages) setShown(manager, message, false);
    setShown(manager, "stop_label", false);
}

int DiceGame::nextRandom() {
    if (Orv1World* world = currentWorld(context_)) return world->nextRandom();
    return nextCongruential(ownSeed_);
}

void DiceGame::rollDice(std::string bet) {
    outcome_ = Outcome::kNone;
    bet_ = std::move(bet);
    rollTimeMs_ = 0;
    // The result is fixed here, before anything tumbles; stopping a die early changes when it
    // comes to rest, not what it shows.
    for (int i = 0; i < diceCount_; ++i) finalValues_[static_cast<std::size_t>(i)] = nextRandom() % kFaces;
    script::orv1PlaySound(context_, kRollSound);
    manager.addTimer(id, dice::kTickMs, true);
}

void DiceGame::stopDie() {
    const int tumbling = dice::tumblingAt(diceCount_, rollTimeMs_);
    if (tumbling == 0) return;
    const DiceFrame frame = makeFrame(tumbling);
    rollTimeMs_ = dice::stopOneAt(diceCount_, tumbling);
    // This frame still has the old number of tumbling dice; only the clock has moved on, so the
    // next tick finds the die at rest.
    applyFrame(frame);
}

DiceFrame DiceGame::makeFrame(int tumbling) {
    DiceFrame frame;
    for (int i = 0; i < diceCount_; ++i) {
        const auto die = static_cast<std::size_t>(i);
        // Every die draws, tumbling or not, so the sequence does not depend on how many have stopped.
        const int drawn = nextRandom();
        frame.values[die] = i < tumbling ? drawn % kFaces : finalValues_[die];
    }
    frame.tumbling = tumbling;
    return frame;
}

void DiceGame::applyFrame(const DiceFrame& frame) {
    for (int i = 0; i < diceCount_; ++i) {
        const auto die = static_cast<std::size_t>(i);
        if (frame.values[die] == shownValues_[die]) continue;
        shownValues_[die] = frame.values[die];
        showFace(i, frame.values[die]);
    }
}

void DiceGame::showFace(int die, int face) {
    if (auto* bitmap = ui::findAs<ui::BitmapWindow>(*this, dieName(die))) bitmap->setImage(faceImage(face), 1.0);
}

bool DiceGame::onTimer() {
    rollTimeMs_ = saturatingAdd(rollTimeMs_, dice::kTickMs);
    DiceFrame frame = makeFrame(dice::tumblingAt(diceCount_, rollTimeMs_));
    if (frame.tumbling == 0) {
        // Dice 0 and 1 are the player's, 2 and 3 the opponent's. Values are one below the number
        // in the image name, but both sums lack the same two: 5 + 0 against 2 + 2 is 5 to 4, a
        // win. A die missing from the dialog keeps the 0 set in `postChildrenInit`.
        const int mine = finalValues_[0] + finalValues_[1];
        const int theirs = finalValues_[2] + finalValues_[3];
        outcome_ = mine > theirs ? Outcome::kWin : mine < theirs ? Outcome::kLose : Outcome::kTie;
        frame.finished = true;
    }
    // The resting faces are put up before `finish`, because the script it runs may close the
    // window.
    applyFrame(frame);
    if (!frame.finished) return true;
    finish();
    return false;
}

void DiceGame::finish() {
    if (context_.audio) context_.audio->stopFile(script::orv1SoundPath(kRollSound));
    for (const std::string_view hidden : kHiddenAtEnd) setShown(manager, hidden, false);
    for (const std::string_view shown : kShownAtEnd) setShown(manager, shown, true);
    const Verdict& verdict = verdictOf(outcome_);
    setShown(manager, verdict.message, true);
    script::orv1PlaySound(context_, verdict.sound);

    std::string line;
    // A bet of "50" gives `gSim:AdjustMoney(50,'dice_logwin')` on a win and -50 with
    // 'dice_logloss' on a loss. A tie leaves the line empty, so no script runs.
    if (outcome_ == Outcome::kWin) line = "gSim:AdjustMoney(" + bet_ + ",'dice_logwin')";
    if (outcome_ == Outcome::kLose) line = "gSim:AdjustMoney(-" + bet_ + ",'dice_logloss')";
    // The script may close the dialog, so nothing of the window is touched after it runs.
    if (!line.empty() && manager.scriptSink) manager.scriptSink->runString(line);
}

std::string DiceGame::describe() const {
    std::string faces;
    for (int i = 0; i < diceCount_; ++i) {
        if (i > 0) faces += ',';
        faces += std::to_string(shownValues_[static_cast<std::size_t>(i)]);
    }
    const bool rolling = dice::tumblingAt(diceCount_, rollTimeMs_) > 0;
    return " dice=" + faces + format(" rolling=%d elapsed=%d outcome=", rolling ? 1 : 0, rollTimeMs_) +
           std::string(verdictOf(outcome_).name) + " bet=" + (bet_.empty() ? "-" : bet_);
}

DiceGame* findDiceGame(const ui::WindowManager& manager) {
    return ui::findFirstOf<DiceGame>(manager);
}

}  // namespace kestrel::game::orv1
