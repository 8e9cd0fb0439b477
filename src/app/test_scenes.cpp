/*
 * Draws two fixed pictures for checking the renderer by eye or by screenshot: one of fills,
 * textures, blending and clips, the other of laid out text. The contents stand in constant tables
 * that short loops walk in order, so later entries cover earlier ones. Textures and text layouts
 * are prepared once, before the first draw, and drawing only reads them.
 */
#include "app/test_scenes.h"

#include <span>
#include <string_view>

#include "gfx/quad.h"
#include "gfx/renderer.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"

namespace kestrel::app {
namespace {

using gfx::BlendMode;
using gfx::Color;
using gfx::kWhite;
using gfx::RectF;
using gfx::rgb;

constexpr Color kBrown = rgb(100, 50, 0);

struct Fill {
    RectF rect;
    Color color;
    BlendMode blend = BlendMode::Opaque;
};

// The first fill covers the whole canvas, so it has to stay first. The white lines lie one pixel
// inside the edge: from 1, a width of 798 ends at 799, which leaves a dark rim that shows whether
// the picture is cut off or shifted.
constexpr Fill kBackdrop[] = {
    {{0, 0, 800, 600}, rgb(24, 24, 40)},
    {{1, 1, 798, 1}, kWhite},
    {{1, 598, 798, 1}, kWhite},
    {{1, 1, 1, 598}, kWhite},
    {{798, 1, 1, 598}, kWhite},
    {{300, 250, 200, 100}, rgb(200, 120, 40)},
    {{10, 10, 50, 50}, rgb(220, 40, 40)},
    {{740, 10, 50, 50}, rgb(40, 200, 60)},
    {{10, 540, 50, 50}, rgb(50, 90, 230)},
    {{740, 540, 50, 50}, rgb(240, 220, 40)},
};

// These lie on the plain backdrop of rgb(24, 24, 40), which makes the results easy to work out:
// adding brown gives 124, 74, 40, halving gives 12, 12, 20, and taking away rgb(20, 10, 0) leaves
// 4, 14, 40.
constexpr Fill kBlendedFills[] = {
    {{300, 450, 40, 40}, kBrown, BlendMode::Additive},
    {{350, 450, 40, 40}, {0.5f, 0.5f, 0.5f, 1}, BlendMode::Multiply},
    {{400, 450, 40, 40}, rgb(20, 10, 0), BlendMode::Subtract},
};

struct TexturedQuad {
    // A pointer to a member, so that the table can be constant although the textures are loaded at
    // run time.
    std::shared_ptr<gfx::Texture> TestSceneTextures::*texture;
    RectF rect;
    Color color;
    BlendMode blend = BlendMode::Normal;
    bool mirrored = false;
};

// The mirrored checker stands below the plain one at the same x, for comparison. The additive
// brown square continues the row at y 450, where a fill and bare geometry add the same brown.
constexpr TexturedQuad kTexturedQuads[] = {
    {&TestSceneTextures::checker, {100, 400, 64, 64}, kWhite},
    {&TestSceneTextures::quads, {200, 400, 64, 64}, kWhite, BlendMode::Opaque},
    {&TestSceneTextures::checker, {100, 480, 64, 64}, kWhite, BlendMode::Normal, true},
    {&TestSceneTextures::white, {300, 400, 40, 40}, {1, 0.5f, 0, 1}},
    {&TestSceneTextures::white, {500, 450, 40, 40}, kBrown, BlendMode::Additive},
    {&TestSceneTextures::white, {350, 400, 40, 40}, {1, 1, 1, 0.5f}},
};

struct SampleText {
    std::string_view text;
    std::string_view font;
    float size;
    Color color;
    int align;
    bool usesFontCache;
    gfx::RectI box;
};

constexpr int kCentered = gfx::text::kAlignCenter | gfx::text::kAlignMiddle;
constexpr gfx::RectI kPlate{260, 160, 280, 60};
constexpr Color kPlateColor{0.65f, 0.02f, 0.02f, 1};
constexpr std::string_view kBodyFont = "fonts/fertigo.mvec";
constexpr std::string_view kParagraph =
    "Welcome to the <b>chocolate</b> trade, where a <i>patient</i> baker can turn cocoa, sugar and a little cream "
    "into a fortune. Sail from port to port, <u>buy low</u>, sell high, and never forget "
    "Supercalifragilisticexpialidocious-sized words are broken per character when they do not fit on a line at all.";

// The two texts with markup use the font cache, and the plain one does not. The last text has the
// plate itself as its box, so it is centred on the plate wherever that is moved.
constexpr SampleText kSampleTexts[] = {
    {"Orvanti", "fonts/kestrel3.mvec", 48, {1, 0.86f, 0.35f, 1}, kCentered, false, {80, 20, 640, 120}},
    {kParagraph, kBodyFont, 24, kWhite, 0, true, {100, 370, 600, 150}},
    {"<outline color='000000' size=2>Story Mode</outline>", kBodyFont, 32, kWhite, kCentered, true, kPlate},
};

void drawFills(gfx::Renderer& renderer, std::span<const Fill> fills) {
    for (const auto& [rect, color, blend] : fills) renderer.fillRect(rect, color, blend);
}

void drawTexturedQuads(gfx::Renderer& renderer, const TestSceneTextures& textures) {
    for (const auto& [texture, rect, color, blend, mirrored] : kTexturedQuads) {
        renderer.drawTexture((textures.*texture).get(), gfx::kWholeTexture, rect, color, blend, 0, {}, mirrored);
    }
}

void drawUntexturedGeometry(gfx::Renderer& renderer) {
    // The same size and brown as the additive fill at x 300, so the two squares should look alike.
    constexpr gfx::Vertex kCorners[] = {
        {{450, 450}, kBrown}, {{490, 450}, kBrown}, {{490, 490}, kBrown}, {{450, 490}, kBrown}};
    renderer.drawGeometry(nullptr, kCorners, gfx::kQuadIndices, BlendMode::Additive);
}

/// When clips nest and unwind properly, this shows a small magenta square with a green one to its right.
void drawNestedClips(gfx::Renderer& renderer) {
    // The clips overlap from (620, 420) to (640, 440), so the large green fill shows only 20 by 20
    // pixels. If the inner clip replaced the outer one, the green would reach (660, 460).
    const gfx::ScopedClip outer(renderer, {600, 400, 40, 40});
    {
        const gfx::ScopedClip inner(renderer, {620, 420, 40, 40});
        renderer.fillRect({580, 380, 120, 120}, rgb(0, 255, 0), BlendMode::Opaque);
    }
    // Lies inside the outer clip but outside the inner one, so it shows only if the end of the
    // block has brought the outer clip back.
    renderer.fillRect({600, 420, 20, 20}, rgb(255, 0, 255), BlendMode::Opaque);
}

}  // namespace

TestSceneTextures loadTestSceneTextures(gfx::TextureCache& cache) {
    // Filled in by position, so the order has to match the members of `TestSceneTextures`.
    return {cache.loadTexture("image/checker"), cache.loadTexture("image/quads"), cache.loadTexture("image/white")};
}

void drawTestScene(gfx::Renderer& renderer, const TestSceneTextures& textures) {
    drawFills(renderer, kBackdrop);
    // Without the full set the textured quads are left out, and the rest of the scene is still
    // drawn.
    if (textures.complete()) drawTexturedQuads(renderer, textures);
    drawFills(renderer, kBlendedFills);
    drawUntexturedGeometry(renderer);
    drawNestedClips(renderer);
}

TextTestScene::TextTestScene(gfx::text::FontCache& fonts) {
    for (const SampleText& sample : kSampleTexts) {
        const gfx::text::TextStyle style{.font = fonts.getFont(sample.font),
                                         .size = sample.size,
                                         .color = sample.color,
                                         .align = sample.align,
                                         .fontCache = sample.usesFontCache ? &fonts : nullptr};
        const gfx::RectI& box = sample.box;
        // The layout gets only the size of the box. Its corner is kept beside it and applied when
        // drawing.
        items_.push_back({gfx::text::layoutText(sample.text, style, box.w, box.h), gfx::toPointF(box.x, box.y)});
    }
}

void TextTestScene::draw(gfx::Renderer& renderer) const {
    // A scene made without fonts has no items and draws nothing, not even the plate.
    if (items_.empty()) return;
    renderer.fillRect(gfx::toRectF(kPlate), kPlateColor, BlendMode::Opaque);
    for (const auto& [layout, position] : items_) gfx::text::drawText(*layout, renderer, position, 1);
}

}  // namespace kestrel::app
