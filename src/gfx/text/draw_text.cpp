/*
 * Draws laid-out text in one pass: it walks the shown lines, moves each glyph's pen onto the
 * output's pixels and asks the atlas for an image at that resolution. Quads and underlines gather
 * in scratch buffers that belong to the atlas and go to the renderer together at the end. The
 * order matters: the atlas may drop its images only before the first glyph is fetched, and must
 * upload new ones before the quads are drawn. The public entry points differ in how they choose
 * the atlas and the first line.
 */
#include "gfx/text/draw_text.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "gfx/renderer.h"
#include "gfx/text/draw_scratch.h"
#include "gfx/text/font.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/shown_lines.h"

namespace kestrel::gfx::text {
namespace {

// Keeps the divisions by the scale, for the aspect and in `toLogical`, away from zero when the
// renderer reports a scale of 0 or less.
constexpr float kSmallestOutputScale = 0.01f;
constexpr float kUnderlineDrop = 2;
constexpr float kUnderlineThickness = 1;

/// Turns glyphs into quads that lie exactly on the output's pixels, so that no filter blurs them.
class GlyphCollector {
public:
    GlyphCollector(const Renderer& renderer, GlyphAtlas& atlas, std::string_view activeLink, float alpha)
        : atlas_(atlas), activeLink_(activeLink), alpha_(alpha), origin_(renderer.presentationOrigin()) {
        const PointF scale = renderer.outputScaleXY();
        scale_ = {std::max(kSmallestOutputScale, scale.x), std::max(kSmallestOutputScale, scale.y)};
    }

    /// `pen` is the glyph's origin on the baseline, in logical pixels.
    void add(const LayoutGlyph& glyph, PointF pen) {
        const PenPosition snapped = snapPen(pen.x * scale_.x + origin_.x);
        // The baseline goes to the nearest whole row: with a scale of 1.5 and an origin of 0, a
        // pen at y = 10.5 gives 15.75 and so row 16.
        const PointF pixel{static_cast<float>(snapped.pixel), std::floor(pen.y * scale_.y + origin_.y + 0.5f)};
        // The horizontal scale sizes the image and `aspect` carries the difference in height:
        // output scales of 2 and 3 give an aspect of 1.5.
        const RasterParams fill{.scale = glyph.font->scaleForSize(glyph.size) * scale_.x,
                                .aspect = scale_.y / scale_.x,
                                .phase = snapped.phase,
                                .italic = glyph.italic,
                                .outline = glyph.bold ? glyph.size * kBoldThickening * scale_.x : 0};
        DrawScratch& scratch = atlas_.scratch();
        if (glyph.outline > 0) {
            RasterParams outline = fill;
            // Added to the thickening for bold, so that the outline still reaches beyond the fill
            // of a bold glyph.
            outline.outline += static_cast<float>(glyph.outline) * scale_.x;
            addImage(scratch.outlines, glyph, outline, pixel, glyph.outlineColor.faded(alpha_));
        }
        // Without the test for an empty id, plain glyphs would match an empty active link and take
        // the link colour.
        const bool active = !glyph.linkId.empty() && glyph.linkId == activeLink_;
        const Color color = (active ? glyph.linkColor : glyph.color).faded(alpha_);
        addImage(scratch.fills, glyph, fill, pixel, color);
        if (glyph.underline) {
            const auto width = static_cast<float>(glyph.advance / kQuartersPerPixel);
            scratch.underlines.push_back({{pen.x, pen.y + kUnderlineDrop, width, kUnderlineThickness}, color});
        }
    }

private:
    void addImage(GlyphBatches& batches, const LayoutGlyph& glyph, const RasterParams& params, PointF pixel,
                  const Color& color) {
        const AtlasGlyph image = atlas_.getGlyph(*glyph.font, glyph.glyphIndex, params);
        if (!image.texture) return;
        const PointF corner = pixel + toPointF(image.x, image.y);
        // Undoes the mapping in `add`, since quads are handed over in logical pixels: at a scale
        // of 1.5 and an origin of 0, pixel 15 becomes 10.
        const PointF low = toLogical(corner);
        const PointF high = toLogical(corner + toPointF(image.w, image.h));
        batches.addQuad(image.texture, {{{low, color, {image.left, image.top}},
                                         {{high.x, low.y}, color, {image.right, image.top}},
                                         {high, color, {image.right, image.bottom}},
                                         {{low.x, high.y}, color, {image.left, image.bottom}}}});
    }

    PointF toLogical(PointF pixel) const {
        return {(pixel.x - origin_.x) / scale_.x, (pixel.y - origin_.y) / scale_.y};
    }

    GlyphAtlas& atlas_;
    std::string_view activeLink_;
    float alpha_;
    PointF origin_;
    PointF scale_;
};

}  // namespace

void drawLayout(const Layout& layout, Renderer& renderer, GlyphAtlas& atlas, PointF origin, float alpha) {
    drawLayoutLines(layout, renderer, atlas, origin, alpha, -1, 0);
}

void drawText(const Layout& layout, Renderer& renderer, PointF origin, float alpha) {
    if (FontCache* cache = FontCache::installed()) return drawLayout(layout, renderer, cache->atlas(), origin, alpha);
    if (FontCache::firstDrawWithoutCache()) app::logError("[text] no TextSystem installed: text is not drawn\n");
}

void drawLayoutScrolled(const Layout& layout, Renderer& renderer, GlyphAtlas& atlas, PointF origin, float alpha,
                        int firstLine, float extraOffset) {
    drawLayoutLines(layout, renderer, atlas, origin, alpha, std::max(firstLine, 0), extraOffset);
}

void drawLayoutLines(const Layout& layout, Renderer& renderer, GlyphAtlas& atlas, PointF origin, float alpha,
                     int firstLine, float extraOffset) {
    // Written as a negation so that an alpha that is not a number draws nothing either.
    if (!(alpha > 0) || layout.lines.empty()) return;
    atlas.beginFrame();
    if (firstLine >= layout.lineCount()) return;
    // The test above keeps the index in range. A line top of 40 with 4 of spacing above it and an
    // extra offset of 5 gives -49.
    const float scrollY =
        firstLine < 0 ? 0 : -(spacingAbove(layout, firstLine) + layout.lines[firstLine].top) - extraOffset;

    atlas.scratch().clear();
    GlyphCollector collector(renderer, atlas, layout.activeLink, alpha);
    forEachShownLine(layout, std::max(firstLine, 0), scrollY, [&](const LayoutLine& line, float spacing) {
        const float baseline = origin.y + scrollY + line.top + line.ascent + spacing;
        for (const LayoutGlyph& glyph : line.glyphs) collector.add(glyph, {penX(line, glyph, origin.x), baseline});
    });
    atlas.flush();
    atlas.scratch().draw(renderer);
}

}  // namespace kestrel::gfx::text
