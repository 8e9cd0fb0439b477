/*
 * Cuts a frame image into nine slices once, when the window is set up, and draws them stretched to
 * the size read at that time. postChildrenInit works out a source and a destination rectangle for
 * each slice, and draw only adds the window's origin. A layered window that begins on its first
 * layer is defined here too.
 */
#include "games/zephyr/widgets/frames.h"

#include "base/numbers.h"
#include "gfx/renderer.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "ui/draw_context.h"
#include "ui/style.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

int readInt(const ui::Style& style, const char* key) {
    return saturate<int>(style.number(key).value_or(0));
}

}  // namespace

void KSplit9Image::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    x1 = readInt(style, "x1");
    x2 = readInt(style, "x2");
    y1 = readInt(style, "y1");
    y2 = readInt(style, "y2");
    rect.h = readInt(style, "h");
    rect.w = readInt(style, "w");
    imageName = style.string("image").value_or("");
    texture.reset();
    if (!imageName.empty() && manager.textures) texture = manager.textures->loadTexture(imageName, {});
    // The slices are built from this size alone, so a later change of rect does not reshape the
    // frame.
    sliceWidth = rect.w;
    sliceHeight = rect.h;
    if (!texture) return;
    const int tw = texture->width;
    const int th = texture->height;
    const int W = sliceWidth;
    const int H = sliceHeight;
    // Columns and rows of the image and of the window: start and length of each third. Insets come from the
    // description unbounded, so the differences saturate.
    const auto middle = [](int size, int low, int high) { return saturatingSub(saturatingSub(size, low), high); };
    // x2 and y2 are insets from the right and bottom, not coordinates. For an image 30 wide with
    // insets of 8 and 8 the source columns are 0 to 8, 8 to 22 and 22 to 30; in a window 100 wide
    // they land on 0 to 8, 8 to 92 and 92 to 100.
    const std::array<std::array<int, 2>, 3> sourceColumns{
        {{0, x1}, {x1, middle(tw, x1, x2)}, {saturatingSub(tw, x2), x2}}};
    const std::array<std::array<int, 2>, 3> sourceRows{
        {{0, y1}, {y1, middle(th, y1, y2)}, {saturatingSub(th, y2), y2}}};
    const std::array<std::array<int, 2>, 3> columns{{{0, x1}, {x1, middle(W, x1, x2)}, {saturatingSub(W, x2), x2}}};
    const std::array<std::array<int, 2>, 3> rows{{{0, y1}, {y1, middle(H, y1, y2)}, {saturatingSub(H, y2), y2}}};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Row by row, so index 4 is the centre.
            slices[row * 3 + column] = {
                {sourceColumns[column][0], sourceRows[row][0], sourceColumns[column][1], sourceRows[row][1]},
                {columns[column][0], rows[row][0], columns[column][1], rows[row][1]}};
        }
    }
}

void KSplit9Image::draw(ui::DrawContext& context) {
    if (!texture || !context.renderer) return;
    for (const Slice& slice : slices) {
        const gfx::RectI& s = slice.source;
        const gfx::RectI& d = slice.destination;
        // Insets that together exceed the size leave a negative middle: a window 10 wide with
        // insets of 8 and 8 gets a middle of -6, which is left out, while its corners overlap. An
        // inset of 0 drops that edge in the same way.
        if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
        context.renderer->drawTexture(
            texture.get(),
            {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.w), static_cast<float>(s.h)},
            {static_cast<float>(d.x) + context.originX, static_cast<float>(d.y) + context.originY,
             static_cast<float>(d.w), static_cast<float>(d.h)});
    }
}

std::string KSplit9Image::describe() const {
    return " image=\"" + imageName + "\"" + (texture ? "" : " (not loaded)") + " insets=" + std::to_string(x1) + "," +
           std::to_string(x2) + "," + std::to_string(y1) + "," + std::to_string(y2);
}

void BLayeredWindow::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    // Selected after the base class has finished its own setup, so that nothing there decides the
    // first layer.
    selectLayer(0);
}

std::string BLayeredWindow::describe() const {
    return " layer=" + std::to_string(currentLayer());
}

}  // namespace kestrel::games::zephyr
