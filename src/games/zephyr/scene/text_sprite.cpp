/*
 * Loads a text and its look from a style chain, lays it out on demand and draws it, the shadow
 * first and the text over it. Loading, `setText`, `setSize` and `copyFrom` change fields and then
 * drop both cached layouts; the next call of `layout` builds the one it needs from the current
 * fields. Drawing, measuring and line counting go through that call. Code that writes a field read
 * by `layout` must also have the layouts dropped, or the old ones stay in use.
 */
#include "games/zephyr/scene/text_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "base/numbers.h"
#include "games/zephyr/scene/style_chain.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "gfx/text/text_style.h"
#include "script/script_context.h"
#include "ui/widgets/text_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr const char* kDefaultFont = "__DEFAULT";

/// Entries 1 to 4 of a colour table; missing ones keep `color`'s.
gfx::Color readColor(const ui::Style& table, gfx::Color color) {
    // The pointers lead into the by-value copy, so the caller's colour stays as it was. Table
    // entries count from 1, hence the index + 1 below.
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    for (int index = 0; index < 4; ++index) {
        if (const auto value = table.numberAt(index + 1)) *channels[index] = static_cast<float>(*value);
    }
    return color;
}

}  // namespace

TextSprite::TextSprite(script::ScriptContext& runContext, std::string spriteName)
    : VSprite(runContext, std::move(spriteName)), fontCache(runContext.windows.fonts) {
    if (fontCache) font = fontCache->getFont(kDefaultFont);
    mouse = false;
}

// Defaulted here and not in the header, where `Layout` is only declared: destroying the cached
// layouts needs the complete type.
TextSprite::~TextSprite() = default;

std::shared_ptr<TextSprite> makeTextSprite(script::ScriptContext& context, std::string name) {
    return std::make_shared<TextSprite>(context, std::move(name));
}

void TextSprite::dropLayouts() {
    layouts_[0].reset();
    layouts_[1].reset();
}

// On a reload, keys such as `w`, `x` or `margin` keep their present value when absent, while
// label, scale, bold, italic and flags return to fixed defaults.
void TextSprite::loadFromStyle(const StyleChain& chain) {
    // Depth 1 asks this level and one parent; a `spriteLayer` set further out is not picked up,
    // unlike the other keys here, which search the whole chain.
    if (const auto found = chain.lookupNumber("spriteLayer", 1)) spriteLayer = saturate<int>(*found);
    setLayer(chain.getInt("layer", layer, -1));
    if (auto found = chain.lookupString("name", -1)) name = std::move(*found);
    const std::string label = chain.getString("label", {}, -1);
    const float scale = static_cast<float>(chain.getNumber("scale", 1, -1));
    scaleX = scaleY = scale;
    boxWidth = chain.getInt("w", boxWidth, -1);
    boxHeight = chain.getInt("h", boxHeight, -1);
    if (const auto found = chain.lookupNumber("x", -1)) x = static_cast<float>(*found);
    if (const auto found = chain.lookupNumber("y", -1)) y = static_cast<float>(*found);
    matrixDirty = true;
    bold = chain.getBool("bold", false, -1);
    italic = chain.getBool("italic", false, -1);
    // The order is left, top, right, bottom. {4, 2, 6, 3} gives marginLeft 4 and marginTop 2 for
    // the origin, and marginH 10 and marginV 5 as the sums that `layout` takes off the box.
    if (const auto margins = chain.lookupNumbers("margin", 4, 0, -1)) {
        const auto& m = *margins;
        marginLeft = static_cast<float>(m[0]);
        marginTop = static_cast<float>(m[1]);
        marginH = static_cast<float>(m[0] + m[2]);
        marginV = static_cast<float>(m[1] + m[3]);
    }
    alignFlags = chain.getInt("flags", 5, -1);

    if (const std::unique_ptr<ui::Style> fontTable = chain.lookupChild("font", -1)) {
        if (fontCache) font = fontCache->getFont(fontTable->stringAt(1).value_or(kDefaultFont));
        if (const auto fontSize = fontTable->numberAt(2)) {
            // The size is cut to a whole number before the test for zero, so 14.9 becomes 14, and
            // 0.6 becomes 0 and then 12.
            const int whole = saturate<int>(*fontSize);
            size = static_cast<float>(whole == 0 ? 12 : whole);
        }
        if (const std::unique_ptr<ui::Style> colorTable = fontTable->childAt(3)) {
            // Missing channels are filled from white, not from the current colour; without a
            // colour table the current colour stays.
            color = readColor(*colorTable, {1, 1, 1, 1});
        }
    }
    if (const std::unique_ptr<ui::Style> outline = chain.lookupChild("outline", -1)) {
        if (const std::unique_ptr<ui::Style> colorTable = outline->childAt(1)) {
            outlineColor = readColor(*colorTable, {0, 0, 0, 1});
        }
        // An outline table without a size gives 0, and `outlineMarkup` then leaves the outline
        // out.
        outlineSize = saturate<int>(outline->numberAt(2).value_or(0));
    }
    if (const std::unique_ptr<ui::Style> shadowTable = chain.lookupChild("shadow", -1)) {
        // The table's presence alone turns the shadow on, even if it is empty; missing offsets
        // count as 0.
        shadow = true;
        shadowDx = static_cast<float>(shadowTable->numberAt(1).value_or(0));
        shadowDy = static_cast<float>(shadowTable->numberAt(2).value_or(0));
        if (const std::unique_ptr<ui::Style> colorTable = shadowTable->childAt(3)) {
            shadowColor = readColor(*colorTable, {0, 0, 0, 0.5F});
        }
    }
    // The chain is asked first, so the once-only key is not used up by a sprite that has no
    // `rotation`.
    if (chain.lookupChild("rotation", -1) && context.onceKeys.first("zephyr-textsprite-rotation")) {
        context.log.log("[zephyr] VTextSprite: `rotation` is not supported (the text is drawn unrotated)");
    }
    text = ui::expandLabel(label, context.windows.textLookup);
    dropLayouts();
}

void TextSprite::setText(std::string newText) {
    text = std::move(newText);
    dropLayouts();
}

void TextSprite::setSize(int width, int height) {
    boxWidth = width;
    boxHeight = height;
    dropLayouts();
}

// Takes over content, look, box and position; name, scale and layers stay the target's own. The
// layouts are not shared, so this sprite builds its own when next asked.
void TextSprite::copyFrom(const TextSprite& other) {
    text = other.text;
    font = other.font;
    size = other.size;
    color = other.color;
    alignFlags = other.alignFlags;
    lineSpacing = other.lineSpacing;
    fontCache = other.fontCache;
    boxWidth = other.boxWidth;
    boxHeight = other.boxHeight;
    bold = other.bold;
    italic = other.italic;
    marginLeft = other.marginLeft;
    marginTop = other.marginTop;
    marginH = other.marginH;
    marginV = other.marginV;
    outlineSize = other.outlineSize;
    outlineColor = other.outlineColor;
    shadow = other.shadow;
    shadowDx = other.shadowDx;
    shadowDy = other.shadowDy;
    shadowColor = other.shadowColor;
    x = other.x;
    y = other.y;
    matrixDirty = true;
    dropLayouts();
}

// 0.5 gives 127.5 and so 127; 1.2 gives 306, which the clamp brings down to 255.
int colorByte(float channel) {
    return std::clamp(saturate<int>(static_cast<double>(channel) * 255), 0, 255);
}

// Wraps from the inside out: bold, then italic, then the outline around both. The text goes in
// unescaped, so markup of its own reaches the layout as well.
std::string TextSprite::outlineMarkup() const {
    std::string shown = text;
    if (bold) shown = "<b>" + shown + "</b>";
    if (italic) shown = "<i>" + shown + "</i>";
    if (outlineSize != 0) {
        // Six digits and the terminator need 7 bytes. `colorByte` stays within 0..255, which keeps
        // each channel at two digits.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02x%02x%02x", colorByte(outlineColor.r), colorByte(outlineColor.g),
                      colorByte(outlineColor.b));
        shown = "<outline color='" + std::string(hex) + "' size=" + std::to_string(outlineSize) + ">" + shown +
                "</outline>";
    }
    return shown;
}

// The returned reference lasts until the layouts are next dropped; do not hold it across a setter.
const gfx::text::Layout& TextSprite::layout(int pass) {
    std::unique_ptr<gfx::text::Layout>& cached = layouts_[pass == 0 ? 0 : 1];
    if (!cached) {
        gfx::text::TextStyle style;
        style.font = font;
        style.size = size;
        // The shadow is laid out opaque because `drawSelf` puts `shadowColor.a` into the alpha of
        // the pass. With a sprite alpha of 0.8 and a shadow alpha of 0.5, that pass gets 0.4.
        style.color = pass == 0 ? color : gfx::Color{shadowColor.r, shadowColor.g, shadowColor.b, 1};
        style.align = alignFlags;
        style.lineSpacing = lineSpacing;
        style.fontCache = fontCache;
        // A box 200 wide with a marginH of 20 leaves 180 for the text. The origin in `drawSelf`
        // moves by the left margin alone, so the right one shows up only in this reduced width.
        const int width = saturate<int>(static_cast<double>(boxWidth) - marginH);
        const int height = saturate<int>(static_cast<double>(boxHeight) - marginV);
        cached = gfx::text::layoutText(outlineMarkup(), style, width, height, boxHeight);
    }
    return *cached;
}

void TextSprite::drawSelf(gfx::Renderer& renderer, const SpriteDrawState& ownState) {
    if (text.empty() || boxWidth <= 0 || boxHeight <= 0) return;
    context.windows.noteDrawnText(className(), name, text);
    // Only the translation of the matrix is used. It is rounded before the margin is added: 10.6
    // becomes 11, and with a marginLeft of 4 the text starts at 15.
    const float originX = std::floor(ownState.matrix.m[6] + 0.5F) + marginLeft;
    const float originY = std::floor(ownState.matrix.m[7] + 0.5F) + marginTop;
    gfx::text::FontCache* fonts = context.windows.fonts;
    const auto drawPass = [&](int pass, gfx::PointF origin, float passAlpha) {
        const gfx::text::Layout& laidOut = layout(pass);
        if (fonts) {
            gfx::text::drawLayout(laidOut, renderer, fonts->atlas(), origin, passAlpha);
        } else {
            gfx::text::drawText(laidOut, renderer, origin, passAlpha);
        }
    };
    // The shadow goes first so that the text covers it. Its offset is rounded separately from the
    // sprite's position, so the distance between the two does not change as the sprite moves by
    // fractions.
    if (shadow) {
        drawPass(1, {std::floor(shadowDx + 0.5F) + originX, std::floor(shadowDy + 0.5F) + originY},
                 ownState.alpha * shadowColor.a);
    }
    drawPass(0, {originX, originY}, ownState.alpha);
}

gfx::RectF TextSprite::localBounds(const SpriteDrawState& ownState) {
    if (boxWidth <= 0 || boxHeight <= 0) return {};
    const auto w = static_cast<float>(boxWidth);
    const auto h = static_cast<float>(boxHeight);
    // All four corners are needed once the matrix rotates: a box of 100 x 20 turned by 90 degrees
    // has bounds of 20 x 100.
    const gfx::PointF corners[] = {ownState.matrix.apply({0, 0}), ownState.matrix.apply({w, 0}),
                                   ownState.matrix.apply({w, h}), ownState.matrix.apply({0, h})};
    float left = corners[0].x;
    float top = corners[0].y;
    float right = left;
    float bottom = top;
    for (const gfx::PointF& corner : corners) {
        left = std::min(left, corner.x);
        top = std::min(top, corner.y);
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

gfx::RectI TextSprite::textBounds() {
    gfx::RectI ink;
    if (!text.empty() && boxWidth > 0 && boxHeight > 0) ink = layout(0).bounds();
    const int left = saturate<int>(marginLeft);
    const int top = saturate<int>(marginTop);
    // `marginH - marginLeft` recovers the right margin. With marginLeft 4, marginH 10 and ink 50
    // wide at 0, the result starts at -4 and is 4 + 6 + 50 = 60 wide.
    return {ink.x - left, ink.y - top, left + saturate<int>(marginH - marginLeft) + ink.w,
            top + ink.h + saturate<int>(marginV - marginTop)};
}

// Counting lays out texts that have no current layout. Children are visited whatever the kind of
// their parent, and without a look at whether they are shown.
std::pair<int, int> countTextLines(VSprite& sprite) {
    std::pair<int, int> counts{0, 0};
    if (auto* textSprite = dynamic_cast<TextSprite*>(&sprite); textSprite && !textSprite->text.empty()) {
        const gfx::text::Layout& laidOut = textSprite->layout(0);
        counts.first += laidOut.fittingLineCount();
        counts.second += laidOut.lineCount();
    }
    for (const std::shared_ptr<VSprite>& child : sprite.children) {
        const auto [fitting, total] = countTextLines(*child);
        counts.first += fitting;
        counts.second += total;
    }
    return counts;
}

}  // namespace kestrel::games::zephyr
