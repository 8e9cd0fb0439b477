/*
 * Composes a sign from a background, a graphic and shadowed text into one texture, which is then
 * drawn as a single quad. init reads the style into the settings and composes once; draw merely
 * stretches the finished texture over the window. Positions and sizes in the settings refer to a
 * sign 350 units wide, and the ratio of the real width to 350 scales them all. Composition works
 * on pixels in memory and needs the texture cache only to load the images and to create the
 * result.
 */
#include "games/orv1/logo/logo_window.h"

#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "game/raster/glyph_raster.h"
#include "game/raster/pixel_raster.h"
#include "gfx/renderer.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "ui/draw_context.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv1 {
namespace {

constexpr double kLogoWidth = 350;
constexpr double kLogoHeight = 200;
constexpr float kLogoWidthF = 350;

// Font size, text box and text origin all go through this one conversion, so they keep their
// proportions to each other at any width.
int scaledUnits(int units, float scale) {
    return saturate(static_cast<float>(units) * scale + 0.5F);
}

// The offset applies to x and y alike and is in canvas pixels, so a shadow does not grow with the
// sign.
struct TextPass {
    gfx::Color color;
    int offset;
};

// Draws all glyphs in the colour of the pass and ignores their own, which lets the same layout
// serve for shadows and text. Glyphs without a font are skipped.
void drawTextPass(gfx::ImageData& canvas, const std::vector<gfx::text::PlacedGlyph>& glyphs, const TextPass& pass) {
    for (const gfx::text::PlacedGlyph& glyph : glyphs) {
        if (!glyph.font) continue;
        const GlyphPlacement placed = placeGlyph(glyph);
        const float bold = boldDilation(glyph);
        const int x = saturatingAdd(placed.x, pass.offset);
        const int y = saturatingAdd(placed.y, pass.offset);
        // The widened shape goes down first and the glyph itself on top, both in the same colour,
        // so a shadow covers the outline too.
        if (glyph.outline > 0) {
            const float outline = static_cast<float>(glyph.outline) + bold;
            drawCoverageMask(canvas, rasterizePlacedGlyph(glyph, placed.phase, outline), x, y, pass.color);
        }
        drawCoverageMask(canvas, rasterizePlacedGlyph(glyph, placed.phase, bold), x, y, pass.color);
    }
}

// The text is laid out once and drawn in several passes. The shadows must come before the
// unshifted pass, or they would cover the letters.
void drawLogoText(const LogoSettings& settings, gfx::text::FontCache& fonts, float scale, gfx::ImageData& canvas) {
    gfx::text::TextStyle style;
    style.font = fonts.getFont(settings.font);
    style.size = static_cast<float>(scaledUnits(settings.fontSize, scale));
    style.color = settings.fontColor;
    style.align = settings.flags;
    style.fontCache = &fonts;
    const auto layout = gfx::text::layoutText(settings.text, style, scaledUnits(settings.textW, scale),
                                              scaledUnits(settings.textH, scale), -1);
    const gfx::PointF origin = gfx::toPointF(scaledUnits(settings.textX, scale), scaledUnits(settings.textY, scale));
    const std::vector<gfx::text::PlacedGlyph> glyphs = layout->placedGlyphs(origin);
    // A small sign has room for one shadow only.
    if (scale > 0.5F) {
        drawTextPass(canvas, glyphs, {settings.dropColor, 1});
        drawTextPass(canvas, glyphs, {settings.dropColor, 2});
    } else {
        drawTextPass(canvas, glyphs, {settings.dropColor, 1});
    }
    drawTextPass(canvas, glyphs, {settings.fontColor, 0});
}

bool hasPixels(const gfx::ImageData& image) {
    return image.holdsRgba();
}

}  // namespace

// The height follows from the width alone in the ratio 350 to 200: a width of 175 gives 100, and
// 100 gives 57.14, rounded to 57. The pixels start as zeros, so parts left undrawn stay
// transparent.
gfx::ImageData makeLogoCanvas(int width) {
    const double scale = width / kLogoWidth;
    gfx::ImageData canvas;
    // The width is never negative here, so the floor is the same as a cut toward zero.
    canvas.width = static_cast<int>(std::floor(scale * kLogoWidth + 0.5));
    canvas.height = static_cast<int>(std::floor(scale * kLogoHeight + 0.5));
    canvas.pixels.assign(canvas.pixelCount() * gfx::kBytesPerPixel, 0);
    return canvas;
}

// Paints from back to front: background, graphic, text. Each is optional, and a missing one leaves
// the others unaffected.
void composeLogo(const LogoSettings& settings, const LogoArt& art, gfx::ImageData& canvas) {
    if (!canvas.holdsRgba()) return;
    const float s = static_cast<float>(canvas.width) / kLogoWidthF;
    const auto width = static_cast<float>(canvas.width);
    const auto height = static_cast<float>(canvas.height);
    if (art.background) drawImageScaled(canvas, *art.background, width * 0.5F, height * 0.5F, width, height);
    if (art.graphic) {
        const auto gw = static_cast<float>(art.graphic->width);
        const auto gh = static_cast<float>(art.graphic->height);
        // The image is placed by its centre, while gx and gy give its top left corner, hence the
        // added half size. A 100 by 60 graphic at (20, 10) on a canvas 175 wide is centred on (35,
        // 20) and measures 50 by 30.
        drawImageScaled(canvas, *art.graphic, (gw * 0.5F + settings.gx) * s, (gh * 0.5F + settings.gy) * s, gw * s,
                        gh * s);
    }
    if (!settings.text.empty() && art.fonts) drawLogoText(settings, *art.fonts, s, canvas);
}

LogoWindow::~LogoWindow() = default;

void LogoWindow::init(const ui::Style& style) {
    Window::init(style);
    readSettings(style);
    // Comes after readSettings because the picture is built from the settings. Without a texture
    // cache nothing is composed, and draw returns early.
    if (manager.textures) compose();
}

// A key that the style lacks keeps the value already in the settings.
void LogoWindow::readSettings(const ui::Style& style) {
    LogoSettings& s = settings_;
    s.background = style.string("background").value_or(s.background);
    s.graphic = style.string("graphic").value_or(s.graphic);
    s.text = style.string("text").value_or(s.text);
    s.font = style.string("font").value_or(s.font);
    s.flags = ui::readInt(style, "flags", s.flags);
    s.textX = ui::readInt(style, "textX", s.textX);
    s.textY = ui::readInt(style, "textY", s.textY);
    s.textW = ui::readInt(style, "textW", s.textW);
    s.textH = ui::readInt(style, "textH", s.textH);
    s.fontSize = ui::readInt(style, "fontSize", s.fontSize);
    s.gx = ui::readFloat(style, "gx", s.gx);
    s.gy = ui::readFloat(style, "gy", s.gy);
    s.fontColor = ui::readColor(style, "fontColor", 0).value_or(s.fontColor);
    s.dropColor = ui::readColor(style, "dropColor", 0).value_or(s.dropColor);
}

void LogoWindow::compose() {
    // Keeps the canvas size within bounds before any memory is taken for it; makeLogoCanvas also
    // relies on a width that is not negative.
    if (rect.w < 0 || rect.w > kMaxWidth) {
        if (manager.errorLog) {
            manager.errorLog(format("[logo] a sign %d pixels wide is not composed (0 to %d)", rect.w, kMaxWidth));
        }
        return;
    }
    manager.textures->loadImage(settings_.background, backgroundImage_);
    manager.textures->loadImage(settings_.graphic, graphicImage_);
    // The pointers refer to the window's own image members, so the art must not outlive them. An
    // image without usable pixels becomes null and is left out of the sign.
    const LogoArt art{
        .background = hasPixels(backgroundImage_) ? &backgroundImage_ : nullptr,
        .graphic = hasPixels(graphicImage_) ? &graphicImage_ : nullptr,
        .fonts = manager.fonts,
    };
    gfx::ImageData canvas = makeLogoCanvas(rect.w);
    if (!canvas.holdsRgba()) return;
    composeLogo(settings_, art, canvas);
    // The window's id is part of the name, so signs with different ids get different texture
    // names.
    texture_ = manager.textures->createFromPixels("$logo-" + std::to_string(id), canvas);
}

// A window resized after init shows the old picture stretched to its new size, as nothing is
// composed again here. The white tint leaves the colours alone and applies only the context's
// alpha.
void LogoWindow::draw(ui::DrawContext& context) {
    if (!texture_ || rect.w < 1 || rect.h < 1) return;
    context.renderer->drawTexture(texture_.get(), gfx::kWholeTexture, context.onCanvas(localRect()),
                                  gfx::Color{1, 1, 1, context.alpha});
}

// The scale is worked out anew from the present width, so it can differ from the one used in
// composing: a width of 175 prints 0.5000.
std::string LogoWindow::describe() const {
    const float scale = static_cast<float>(rect.w) / kLogoWidthF;
    return " bg=" + settings_.background + " graphic=" + settings_.graphic +
           format(" scale=%.4f pos=%.0f,%.0f text=\"", static_cast<double>(scale), static_cast<double>(settings_.gx),
                  static_cast<double>(settings_.gy)) +
           settings_.text + "\"";
}

}  // namespace kestrel::game::orv1
