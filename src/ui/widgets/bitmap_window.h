#pragma once

#include <memory>
#include <string>

#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::ui {

/// A length of an image at a scale, to the nearest pixel.
int scaledLength(int pixels, double scale);

/// An image. Whenever it gets a texture it takes that texture's size, whatever its style asked for.
class BitmapWindow : public Window {
public:
    using Window::Window;

    /// Leaves the window's size alone. An image that cannot be loaded leaves the bitmap without a texture.
    void loadImage(const std::string& image, const std::string& mask = {});
    void setImage(const std::string& image, double scale);
    void setTexture(std::shared_ptr<gfx::Texture> texture);
    void setScale(double scale);
    void setFlips(bool horizontal, bool vertical);
    void setTint(const gfx::Color& tint) { tint_ = tint; }

    const gfx::Color& tint() const { return tint_; }
    const std::shared_ptr<gfx::Texture>& texture() const { return texture_; }
    const std::string& imageName() const { return imageName_; }
    double scale() const { return scale_; }

    std::string_view typeName() const override { return "Bitmap"; }
    void init(const Style& style) override;
    void draw(DrawContext& context) override;
    bool isLoaded() const override { return texture_ != nullptr; }
    bool acceptsAlpha() const override { return true; }
    void onZoom(float fraction) override { setScale(fraction); }
    std::string describe() const override;

protected:
    /// Reads "image", "scale", "hflip", "vflip" and "mask", loads the image and takes its size.
    void readImageStyle(const Style& style);

    /// The scaled image's rectangle at 0, 0. Needs a texture.
    gfx::RectI imageRect() const;
    void drawImage(const DrawContext& context, gfx::PointF corner, float opacity) const;

private:
    void sizeToTexture();

    gfx::Color tint_{1, 1, 1, 1};
    std::string imageName_;
    std::shared_ptr<gfx::Texture> texture_;
    double scale_ = 1;
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
};

/// An image in a colour, centred on a point of the window. It is always opaque.
class BitmapTintWindow : public BitmapWindow {
public:
    using BitmapWindow::BitmapWindow;

    std::string_view typeName() const override { return "BitmapTint"; }
    void init(const Style& style) override;
    void draw(DrawContext& context) override;
    std::string describe() const override;

private:
    static constexpr float kWindowCentre = -9999;

    float centreOn(float centre, int extent) const;

    gfx::PointF centre_{kWindowCentre, kWindowCentre};
};

}  // namespace kestrel::ui
