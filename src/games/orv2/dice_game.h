#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/open_windows.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv2 {

/// The eight dice of the second game's dice game: the player's are 0 to 3, the opposing character's 4 to 7. A roll
/// sets the faces at once; the dice then tumble and come to rest one by one.
struct DiceRoll {
    static constexpr int kDice = 8;

    /// False, and nothing changes, while a die of the current roll tumbles.
    bool canRoll() const { return !isRolling(); }
    /// Sets the positions tumbling, with the faces that they will show.
    void start(const std::vector<int>& positions, const std::array<int, kDice>& faces);
    bool isRolling() const;
    /// One tick of the timer; gives the positions that come to rest in it.
    std::vector<int> step();
    /// The next tick stops one more die.
    void stopOne();
    /// The stopped dice among [first, last).
    int stoppedSum(int first, int last) const;

    std::array<int, kDice> values{};
    std::array<bool, kDice> stopped{};
    std::vector<int> rolling;
    int elapsedMs = 0;
};

/// The dice window. Its descendants "die_0" to "die_7", when they are bitmaps, show the dice.
class DiceGame final : public ui::Window {
public:
    DiceGame(ui::WindowManager& owner, script::ScriptContext& context);
    ~DiceGame() override;

    /// The newest dice game, unless it is gone or being destroyed.
    static DiceGame* current(const ui::WindowManager& manager);

    const DiceRoll& dice() const { return dice_; }
    /// Dropped while a roll is under way.
    void roll(const std::vector<int>& positions);
    void stopOne() { dice_.stopOne(); }

    std::string_view typeName() const override { return "DiceGame"; }
    bool onTimer() override;
    std::string describe() const override;

private:
    void showFace(int position, int face);
    int tumblingFace();
    void countStoppedDie();

    script::ScriptContext& context_;
    DiceRoll dice_;
    int rollCount_ = 0;
    std::uint32_t faceSeed_ = 0;
    ui::OpenWindows::Entry open_;
};

}  // namespace kestrel::game::orv2
