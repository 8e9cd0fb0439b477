#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/congruential.h"
#include "game/world.h"
#include "games/orv1/sound/music_queue.h"
#include "ui/window_id.h"

namespace kestrel::ui {
class WindowManager;
}

namespace kestrel::game::orv1 {

/// A window whose brightness dips and comes back, one step every 100 ms.
struct Pulse {
    std::string windowName;
    /// A rollover's hover pulse, which the rollover removes itself, rather than one that a script asked for.
    bool fromRollover = false;
    /// Steps left.
    int count = 0;
    /// Steps done.
    int phase = 0;
    double nextMs = 0;
};

/// The first game's world: besides the scenes of the base, what its natives and windows share. They find it with
/// `currentWorld`, and its windows only by name or id.
class Orv1World final : public World {
public:
    explicit Orv1World(script::ScriptContext& context) : World(context) {}

    /// The scenes, then the money display, then the pulses.
    void tick(double nowMs) override;
    void updateAudio(audio::Audio& audio) override;

    /// The steps per second at which the money display rolls; below 1 or above 1000 it does not roll.
    void setUpdateRate(double perSecond);
    /// Rolls the display to whole units of `amount` over about three seconds, or shows it at once when it does not
    /// roll.
    void setMoneyTarget(double amount);
    /// Shows the amount at once and ends a roll there.
    void setMoney(double amount);
    /// Writes the shown amount into every labelled window named "money".
    void showMoney();
    /// Restarts the script's pulse of that window, or starts one.
    void pulseImage(const std::string& name, double count);

    /// 0 to 32767 from the generator that the random native, the dice, the finale and the factory share.
    int nextRandom() { return nextCongruential(randomState); }

    MusicQueue musicQueue;
    /// The ambience that `SetAmbient` set last.
    std::string ambientName;
    double moneyShown = 0;
    double moneyTarget = 0;
    double moneyStep = 0;
    int stepsPerSecond = 0;
    /// 0 when the display does not roll.
    int stepMs = 0;
    double nextStepMs = 0;
    std::uint32_t randomState = kCongruentialStart;
    std::vector<Pulse> pulses;
    /// The rollover popup that is open.
    ui::WindowId popupId = ui::kNoWindow;
    /// Map screens whose trip runs.
    int runningTrips = 0;

private:
    void stepMoney(double nowMs);
    void stepPulses(double nowMs);
};

/// The context's world when it is the first game's; null otherwise.
Orv1World* currentWorld(const script::ScriptContext& context);

/// Every window of that name, byte for byte, from the top modal down to the Screen, each modal before its subtree and
/// each window before its children. `visit` must not add or remove windows. An empty name visits nothing.
void forEachWindowNamed(ui::WindowManager& manager, std::string_view name,
                        const std::function<void(ui::Window&)>& visit);

}  // namespace kestrel::game::orv1
