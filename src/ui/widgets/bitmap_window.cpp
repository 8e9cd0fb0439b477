/*
 * Loads an image, sizes its window to the scaled texture and draws it, plain or tinted about a
 * centre point. Texture and scale together determine the size, so the setters that change either
 * one measure again, while loadImage alone does not. Drawing and measuring need a texture, so
 * callers check for one first.
 */
#include "ui/widgets/bitmap_window.h"

#include "base/format.h"
#include "base/numbers.h"
#include "gfx/renderer.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::ui {

int scaledLength(int pixels, double scale) {
    // For example, 101 pixels at 0.25 are 25.25 and become 25.
    return saturatingRound(pixels * scale);
}

void BitmapWindow::loadImage(const std::string& image, const std::string& mask) {
    // The name is kept even if loading fails, so that describe can report it. The old texture is
    // dropped first, so an empty name leaves none.
    imageName_ = image;
    texture_.reset();
    if (!image.empty()) texture_ = manager.loadTexture(image, mask);
}

void BitmapWindow::setImage(const std::string& image, double scale) {
    // Loads first, so that the resize in setScale measures the new texture.
    loadImage(image);
    setScale(scale);
}

void BitmapWindow::setTexture(std::shared_ptr<gfx::Texture> texture) {
    // The image name stays as it was, so it need not belong to this texture.
    texture_ = std::move(texture);
    sizeToTexture();
}

void BitmapWindow::setScale(double scale) {
    scale_ = scale;
    sizeToTexture();
}

void BitmapWindow::setFlips(bool horizontal, bool vertical) {
    flipHorizontal_ = horizontal;
    flipVertical_ = vertical;
}

void BitmapWindow::init(const Style& style) {
    readImageStyle(style);
    Window::init(style);
}

void BitmapWindow::draw(DrawContext& context) {
    // The two opacities multiply: a tint alpha of 0.5 in a context of 0.5 draws at 0.25.
    if (texture_) drawImage(context, {context.originX, context.originY}, tint_.a * context.alpha);
}

std::string BitmapWindow::describe() const {
    return " image=\"" + imageName_ + (texture_ ? "\"" : "\" (not loaded)");
}

void BitmapWindow::readImageStyle(const Style& style) {
    const std::string image = style.string("image").value_or("");
    // Must be set before sizeToTexture, which multiplies by it.
    scale_ = style.number("scale").value_or(1);
    flipHorizontal_ = style.boolean("hflip").value_or(false);
    flipVertical_ = style.boolean("vflip").value_or(false);
    loadImage(image, style.string("mask").value_or(""));
    sizeToTexture();
}

gfx::RectI BitmapWindow::imageRect() const {
    // Dereferences the texture without a check.
    return {0, 0, scaledLength(texture_->width, scale_), scaledLength(texture_->height, scale_)};
}

void BitmapWindow::drawImage(const DrawContext& context, gfx::PointF corner, float opacity) const {
    const gfx::RectF size = gfx::toRectF(imageRect());
    context.renderer->drawTexture(texture_.get(), gfx::kWholeTexture, {corner.x, corner.y, size.w, size.h},
                                  {tint_.r, tint_.g, tint_.b, opacity}, gfx::BlendMode::Normal, 0, {}, flipHorizontal_,
                                  flipVertical_);
}

void BitmapWindow::sizeToTexture() {
    // Without a texture the window keeps its last size.
    if (!texture_) return;
    const gfx::RectI size = imageRect();
    rect.w = size.w;
    rect.h = size.h;
}

void BitmapTintWindow::init(const Style& style) {
    readImageStyle(style);
    setTint(readColor(style, "tint").value_or(gfx::kWhite));
    centre_ = {readFloat(style, "dx", kWindowCentre), readFloat(style, "dy", kWindowCentre)};
    const int width = readInt(style, "w", -1);
    const int height = readInt(style, "h", -1);
    // Replaces the image's size only when both are positive; "w" = 50 without "h" changes nothing.
    // It has to follow readImageStyle, which sets the size itself.
    if (width > 0 && height > 0) {
        rect.w = width;
        rect.h = height;
    }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the bitmap's init would take the image's size again.
    Window::init(style);
}

void BitmapTintWindow::draw(DrawContext& context) {
    if (!isLoaded()) return;
    const gfx::RectF size = gfx::toRectF(imageRect());
    // The centre is turned into a top left corner. In a window 100 wide, an image 40 wide without
    // "dx" starts at 50 - 20 = 30 from the origin.
    const gfx::PointF corner{centreOn(centre_.x, rect.w) + context.originX - size.w * 0.5F,
                             centreOn(centre_.y, rect.h) + context.originY - size.h * 0.5F};
    // Passes full opacity, so neither the tint's alpha nor the context's fades the image.
    drawImage(context, corner, 1);
}

std::string BitmapTintWindow::describe() const {
    return BitmapWindow::describe() + format(" tint=%.2f,%.2f,%.2f", tint().r, tint().g, tint().b);
}

float BitmapTintWindow::centreOn(float centre, int extent) const {
    // The marker goes through unchanged when the style lacks the key, so exact comparison works. A
    // given centre is in unscaled image pixels: 10 at scale 2 lies 20 from the window's edge.
    return centre == kWindowCentre ? static_cast<float>(extent) * 0.5F : centre * static_cast<float>(scale());
}

}  // namespace kestrel::ui
