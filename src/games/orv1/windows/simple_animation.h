#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/orv1/map/timed_path.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct SpriteSheet;
struct Texture;
}  // namespace kestrel::gfx
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

/// `start`, then `start` plus whole steps while below `limit`, at most 64 in all. A step of 0 or less gives `start`
/// alone.
std::vector<float> tilePositions(float start, float step, float limit);

/// A decoration: a sheet's animation or a still picture, perhaps moved along a timed path, perhaps repeated as tiles to
/// the right and downwards. Nothing ticks it: each draw takes its frame and place from the window clock, and it draws
/// outside its own rectangle.
class SimpleAnimation final : public ui::Window {
public:
    SimpleAnimation(ui::WindowManager& owner, script::ScriptContext& context);
    ~SimpleAnimation() override;

    std::string_view typeName() const override { return "SimpleAnimation"; }
    void init(const ui::Style& style) override;
    bool hasUnclippedLayer() const override { return true; }
    void drawUnclipped(ui::DrawContext& context) override;
    std::string describe() const override;

private:
    void readPath(const ui::Style& path);
    void loadArt(const std::string& anim, const std::string& image);
    void drawSheet(ui::DrawContext& context, double t) const;
    void drawImage(ui::DrawContext& context);

    script::ScriptContext& context_;
    std::shared_ptr<gfx::SpriteSheet> sheet_;
    std::shared_ptr<gfx::Texture> image_;
    std::string source_;
    double scale_ = 1;
    int animX_ = 0;
    int animY_ = 0;
    int fps_ = 10;
    bool flip_ = true;
    float xTile_ = 8000;
    float yTile_ = 6000;
    std::optional<TimedPath> path_;
    std::uint32_t startOffsetMs_ = 0;
    float top_ = 0;
    bool mirrored_ = false;
    float posX_ = 0;
    float posY_ = 0;
    bool started_ = false;
    double startMs_ = 0;
};

}  // namespace kestrel::game::orv1
