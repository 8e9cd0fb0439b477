#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

/// The names under "item/" of the product pictures that the finale throws, in the order of their indices.
std::span<const char* const> finalePictures();

/// One picture thrown across the finale.
struct FinaleItem {
    /// Pixels per step.
    float vx = 0;
    float vy = 0;
    /// The centre, in the window.
    float x = 0;
    float y = 0;
    int picture = 0;
};

/// The closing celebration: sixty product pictures thrown from one point, falling and bouncing, each thrown again
/// when it leaves the screen sideways. It moves in 10 ms steps of its own clock, all that are due at each draw.
class FinaleWindow final : public ui::Window {
public:
    static constexpr std::size_t kItems = 60;
    static constexpr double kStepMs = 10;

    /// `random` gives 0 to 32767.
    FinaleWindow(ui::WindowManager& owner, script::ScriptContext& context, std::function<int()> random);
    /// With the first game's generator, or a constant 1 without its world.
    FinaleWindow(ui::WindowManager& owner, script::ScriptContext& context);
    ~FinaleWindow() override;

    static std::function<int()> randFnOf(script::ScriptContext& context);

    std::string_view typeName() const override { return "Finale"; }
    void init(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    std::string describe() const override;

    /// Steps every item once; gives how many were thrown again.
    int step();
    const std::array<FinaleItem, kItems>& items() const { return items_; }

private:
    void respawn(FinaleItem& item);

    std::function<int()> random_;
    std::array<FinaleItem, kItems> items_{};
    std::int64_t ticks_ = 0;
    int respawns_ = 0;
    std::vector<std::shared_ptr<gfx::Texture>> pictures_;
    bool started_ = false;
    double startMs_ = 0;
};

}  // namespace kestrel::game::orv1
