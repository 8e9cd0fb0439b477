#pragma once

#include <memory>
#include <string>

#include "games/orv1/map/trip.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct SpriteSheet;
struct Texture;
}  // namespace kestrel::gfx
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

/// The first game's travel map. A script hands it a whole journey; it moves the vehicle along the legs on a 62 ms
/// timer, lays a trail of dots, and queues a travel tick for every day and the arrival at the end for the game.
class MapScreen final : public ui::Window {
public:
    static constexpr double kTickMs = 62;

    MapScreen(ui::WindowManager& owner, script::ScriptContext& context);
    /// A trip that still runs no longer counts.
    ~MapScreen() override;

    std::string_view typeName() const override { return "MapScreen"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    std::string describe() const override;

    /// Starts the journey of the table {endName = ..., legs = {{path = {{x, y}, ...}, time = days, vehicle = ...}}}.
    /// A table without a leg leaves the trip as it is.
    void animateTravel(const ui::Style& journey);
    /// Holds the trip; the time until the resume is not travelled.
    void pauseTravel();
    void resumeTravel();

    const Trip& trip() const { return trip_; }

private:
    std::int64_t clockMs() const;
    void tell(const TripStep& step);
    void fadeMusicOut();
    void setCounted(bool counted);
    const gfx::SpriteSheet* vehicleSheet() const;

    script::ScriptContext& context_;
    Trip trip_;
    bool counted_ = false;
    std::shared_ptr<gfx::SpriteSheet> boatSheet_;
    std::shared_ptr<gfx::SpriteSheet> trainSheet_;
    std::shared_ptr<gfx::SpriteSheet> airshipSheet_;
    std::shared_ptr<gfx::Texture> dotTexture_;
};

/// The open map screen, from the top modal down; null when there is none.
MapScreen* findMapScreen(const ui::WindowManager& manager);

/// A leg's time in days as milliseconds: nearest, halves to even, at least 1.
std::int32_t legDurationMs(double days);

}  // namespace kestrel::game::orv1
