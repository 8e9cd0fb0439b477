#pragma once

#include <memory>
#include <string>

#include "gfx/geometry.h"
#include "gfx/image.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}
namespace kestrel::gfx::text {
class FontCache;
}

namespace kestrel::game::orv1 {

/// What a sign is made of, in logo units: the sign is 350 by 200 of them, scaled to the window's width.
struct LogoSettings {
    std::string background = "logo/bg1";
    std::string graphic = "logo/logo1";
    std::string text;
    std::string font;
    int flags = 5;
    int textX = 10;
    int textY = 10;
    int textW = 330;
    int textH = 180;
    int fontSize = 30;
    float gx = 0;
    float gy = 0;
    gfx::Color fontColor{1, 1, 1, 1};
    gfx::Color dropColor{0, 0, 0, 1};
};

/// What the composition draws with; each may be null.
struct LogoArt {
    const gfx::ImageData* background = nullptr;
    const gfx::ImageData* graphic = nullptr;
    gfx::text::FontCache* fonts = nullptr;
};

/// Transparent, 350 by 200 logo units at `width` pixels.
gfx::ImageData makeLogoCanvas(int width);

/// Draws the background over the whole canvas, the graphic at its place and the text with its drop shadow.
void composeLogo(const LogoSettings& settings, const LogoArt& art, gfx::ImageData& canvas);

/// The player's company sign, composed once when the window is made and uploaded as a texture of its own.
class LogoWindow final : public ui::Window {
public:
    /// Wider than this, a sign is not composed.
    static constexpr int kMaxWidth = 4096;

    explicit LogoWindow(ui::WindowManager& owner) : Window(owner) {}
    ~LogoWindow() override;

    std::string_view typeName() const override { return "Logo"; }
    void init(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    std::string describe() const override;

    const LogoSettings& settings() const { return settings_; }
    const std::shared_ptr<gfx::Texture>& texture() const { return texture_; }

private:
    void readSettings(const ui::Style& style);
    void compose();

    LogoSettings settings_;
    gfx::ImageData backgroundImage_;
    gfx::ImageData graphicImage_;
    std::shared_ptr<gfx::Texture> texture_;
};

}  // namespace kestrel::game::orv1
