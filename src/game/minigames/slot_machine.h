#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/minigames/particles.h"
#include "game/minigames/slot_wheel.h"
#include "game/scene/sprite_image_cache.h"
#include "lua/lua_ref.h"
#include "ui/open_windows.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// Four wheels and a fountain of money. The script chooses the outcome; the window plays it out and calls back, first
/// "onstopped" and then "onpayout".
class SlotMachine : public ui::Window {
public:
    static constexpr std::size_t kWheelCount = 4;
    /// For each wheel a symbol of "options", counted from 1.
    using Outcome = std::array<int, kWheelCount>;

    SlotMachine(ui::WindowManager& owner, script::ScriptContext& context);

    /// Takes the place of a spin that is under way. A payout that is not finite counts as 0.
    void startSpin(const Outcome& outcome, double payout);
    /// Hurries the first wheel that still turns.
    void hurryWheel();

    std::string_view typeName() const override { return "SlotMachine"; }
    void init(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    std::string describe() const override;

private:
    enum class State { kIdle, kSpinning, kPaying };

    struct PlacedWheel {
        SlotWheel wheel;
        /// The middle of the pay row.
        gfx::PointF centre;
    };

    void turnWheels();
    void finishSpin();
    void payOut();
    void callBack(const std::optional<script::LuaRef>& function);
    void drawWheel(const ui::DrawContext& context, const PlacedWheel& placed);

    script::ScriptContext& context_;
    std::optional<script::LuaRef> onStopped_;
    std::optional<script::LuaRef> onPayout_;
    std::vector<std::string> symbols_;
    std::array<PlacedWheel, kWheelCount> wheels_;
    Outcome requested_{};
    double payout_ = 0;
    int spins_ = 0;
    State state_ = State::kIdle;
    ParticleBurst money_;
    SpriteImageCache images_;
    ui::OpenWindows::Entry open_;
};

}  // namespace kestrel::game
