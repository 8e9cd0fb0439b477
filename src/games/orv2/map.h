#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/map/ports.h"
#include "games/orv2/color_mask.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::game::orv2 {

/// The second game's world map. It draws nothing itself: its children do. It colours in the regions of the visited
/// ports through its "colormask" child, keeps the keyboard focus, and opens the pause dialog on Escape and when the
/// application goes to the background during a journey.
class Map final : public ui::Window {
public:
    /// The run's colour-mask cache; without one, each map composes its own.
    Map(ui::WindowManager& manager, ColorMaskCache* colorMaskCache);
    ~Map() override;

    std::string_view typeName() const override { return "Map"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    bool onKeyDown(const ui::KeyPress& key) override;
    bool onTimer() override;
    void onForegroundChanged(bool foreground) override;
    std::string describe() const override;

    const std::vector<std::string>& visited() const { return visited_; }

private:
    void showColorMask();
    void openPauseDialog();
    bool liesInTopModal() const;

    ColorMaskCache ownCache_;
    ColorMaskCache& cache_;
    std::vector<PortInfo> ports_;
    std::vector<std::string> visited_;
    std::shared_ptr<gfx::Texture> colorMask_;
    std::string current_;
    int routeCount_ = 0;
};

}  // namespace kestrel::game::orv2
