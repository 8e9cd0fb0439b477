#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/congruential.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

/// The faces that one tick shows.
struct DiceFrame {
    std::array<int, 4> values{};
    int tumbling = 0;
    bool finished = false;
};

/// The first game's dice: up to four die bitmaps "die1" to "die4" in its subtree, two for the player and two for the
/// opponent. `rollDice` tumbles them on a 62 ms timer until they stop one after another, then shows the verdict and
/// has the script book the bet through `gSim:AdjustMoney`.
class DiceGame final : public ui::Window {
public:
    enum class Outcome { kNone, kWin, kLose, kTie };

    DiceGame(ui::WindowManager& owner, script::ScriptContext& context) : Window(owner), context_(context) {}

    std::string_view typeName() const override { return "DiceGame"; }
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    /// Starts a roll, or starts it again; the bet goes into the script's line as it stands.
    void rollDice(std::string bet);
    /// Makes the next tick stop one more die.
    void stopDie();

    /// The world's generator, or one of the window's own when there is no first-game world.
    int nextRandom();

    Outcome outcome() const { return outcome_; }
    int diceCount() const { return diceCount_; }
    const std::array<int, 4>& shownValues() const { return shownValues_; }

private:
    static constexpr int kMaxDice = 4;

    DiceFrame makeFrame(int tumbling);
    void applyFrame(const DiceFrame& frame);
    void showFace(int die, int face);
    void finish();

    script::ScriptContext& context_;
    int diceCount_ = 0;
    int rollTimeMs_ = 0;
    std::string bet_;
    std::array<int, 4> finalValues_{};
    std::uint32_t ownSeed_ = kCongruentialStart;
    std::array<int, 4> shownValues_{};
    Outcome outcome_ = Outcome::kNone;
};

/// The open dice game, from the top modal down.
DiceGame* findDiceGame(const ui::WindowManager& manager);

}  // namespace kestrel::game::orv1
