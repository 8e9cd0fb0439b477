/*
 * Plays a dice roll whose faces are drawn at the start, so that the tumbling is only display.
 * DiceGame::roll fills DiceRoll and adds a window timer. On each tick DiceRoll::step decides which
 * dice come to rest; the window then shows their real faces and gives the others passing ones.
 * Sums take stopped dice alone, so a total grows while the roll settles.
 */
#include "games/orv2/dice_game.h"

#include <algorithm>

#include "base/format.h"
#include "base/random.h"
#include "game/dice/dice_timing.h"
#include "script/script_context.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv2 {
namespace {

// 2^32 divided by the golden ratio. Multiplying by it spreads small consecutive roll counts over
// the whole 32-bit range.
constexpr std::uint32_t kGoldenRatio = 2654435769U;
constexpr int kFaces = 6;
constexpr int kPlayerDice = 4;

std::string dieName(int position) {
    return "die_" + std::to_string(position);
}

std::string faceImage(int face) {
    return face >= 1 && face <= kFaces ? "image/die" + std::to_string(face) : "image/die_unknown";
}

}  // namespace

void DiceRoll::start(const std::vector<int>& positions, const std::array<int, kDice>& faces) {
    // Dice outside positions keep their value and stopped state, so a second roll with other
    // positions leaves the first dice lying. Positions index the arrays directly and must be 0 to
    // 7.
    rolling = positions;
    elapsedMs = 0;
    for (const int position : positions) {
        values[position] = faces[position];
        stopped[position] = false;
    }
}

bool DiceRoll::isRolling() const {
    // Before the first roll the list is empty, so nothing rolls although no die is marked stopped.
    return std::ranges::any_of(rolling, [this](int position) { return !stopped[position]; });
}

std::vector<int> DiceRoll::step() {
    std::vector<int> resting;
    if (!isRolling()) return resting;
    elapsedMs += dice::kTickMs;
    const int count = static_cast<int>(rolling.size());
    const int mayTumble = dice::tumblingAt(count, elapsedMs);
    int tumbling =
        static_cast<int>(std::ranges::count_if(rolling, [this](int position) { return !stopped[position]; }));
    for (const int position : rolling) {
        // Dice stop in the order of the list until no more than mayTumble are left: with six
        // tumbling and four allowed, the first two still moving stop in this tick.
        if (tumbling <= mayTumble) break;
        if (stopped[position]) continue;
        stopped[position] = true;
        resting.push_back(position);
        --tumbling;
    }
    return resting;
}

void DiceRoll::stopOne() {
    const auto tumbling =
        static_cast<int>(std::ranges::count_if(rolling, [this](int position) { return !stopped[position]; }));
    // Moves the clock instead of the die, so that step remains the one place where dice stop and
    // are reported.
    if (tumbling > 0) elapsedMs = dice::stopOneAt(static_cast<int>(rolling.size()), tumbling);
}

int DiceRoll::stoppedSum(int first, int last) const {
    int sum = 0;
    // A tumbling die counts 0, although its value is already set.
    for (int i = std::max(first, 0); i < std::min(last, kDice); ++i) sum += stopped[i] ? values[i] : 0;
    return sum;
}

DiceGame::DiceGame(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner), context_(context), open_(owner.openWindows, *this, ui::OpenWindows::Older::kAreForgotten) {}

DiceGame::~DiceGame() = default;

DiceGame* DiceGame::current(const ui::WindowManager& manager) {
    DiceGame* game = manager.openWindows.current<DiceGame>();
    return game && !game->isDying() ? game : nullptr;
}

void DiceGame::roll(const std::vector<int>& positions) {
    if (!dice_.canRoll()) return;
    ++rollCount_;
    // The lowest bit keeps the seed from being 0, a state that the xorshift in tumblingFace could
    // never leave. Roll 2 gives 1013904242 after wrapping, and 1013904243 with the bit.
    faceSeed_ = (static_cast<std::uint32_t>(rollCount_) * kGoldenRatio) | 1U;
    std::array<int, DiceRoll::kDice> faces{};
    // Only the real faces draw on the context's random choices; the number of animation ticks does
    // not affect them.
    for (const int position : positions) faces[position] = script::randomInt(context_.random.choices(), 1, kFaces);
    dice_.start(positions, faces);
    for (const int position : positions) showFace(position, tumblingFace());
    manager.addTimer(id, dice::kTickMs, true);
}

int DiceGame::tumblingFace() {
    // One step of a 32-bit xorshift generator; the remainder 0 to 5 becomes a face from 1 to 6.
    std::uint32_t x = faceSeed_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    faceSeed_ = x;
    return static_cast<int>(x % kFaces) + 1;
}

void DiceGame::showFace(int position, int face) {
    // A die without a bitmap window is skipped; its value and the totals stay the same.
    if (auto* die = dynamic_cast<ui::BitmapWindow*>(findByName(dieName(position)))) die->setImage(faceImage(face), 1);
}

void DiceGame::countStoppedDie() {
    const double count = context_.global("gDiceRollCount").number().value_or(0);
    context_.setGlobal("gDiceRollCount", count + 1);
}

bool DiceGame::onTimer() {
    // Resting dice get their final face first; the second loop then passes over them because step
    // has marked them stopped.
    for (const int position : dice_.step()) {
        showFace(position, dice_.values[position]);
        countStoppedDie();
    }
    for (const int position : dice_.rolling) {
        if (!dice_.stopped[position]) showFace(position, tumblingFace());
    }
    return dice_.isRolling();
}

std::string DiceGame::describe() const {
    std::string text = " dice=";
    for (int i = 0; i < DiceRoll::kDice; ++i) {
        if (i > 0) text += ",";
        text += dice_.stopped[i] ? std::to_string(dice_.values[i]) : "-";
    }
    return text + format(" rolls=%d rolling=%d elapsed=%d player=%d character=%d", rollCount_,
                         dice_.isRolling() ? 1 : 0, dice_.elapsedMs, dice_.stoppedSum(0, kPlayerDice),
                         dice_.stoppedSum(kPlayerDice, DiceRoll::kDice));
}

}  // namespace kestrel::game::orv2
