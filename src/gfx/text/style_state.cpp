/*
 * Tracks the look of text while its tags are applied in reading order. Fonts and alignments nest
 * and are kept as stacks, whereas bold, italic, underline, outline and link are single values that
 * an end tag resets at once. The constructor lays down the base font entry, and `styledGlyph`
 * copies the current state into a new glyph.
 */
#include "gfx/text/style_state.h"

#include <algorithm>

#include "base/numbers.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/markup.h"

namespace kestrel::gfx::text {
namespace {

// Limits each stack on its own. The font stack counts the base entry, so 31 `font` tags fit; a tag
// beyond the limit pushes nothing.
constexpr std::size_t kDeepestNesting = 32;
constexpr int kDefaultSize = 12;
constexpr int kDefaultOutline = 2;
constexpr float kBlankAdvance = 60;

std::shared_ptr<Font> baseFont(const TextStyle& style) {
    if (style.font) return style.font;
    if (style.fontCache) return builtinFont();
    // Made on first use and then shared by every style that has neither a font nor a cache.
    static const std::shared_ptr<Font> blank = makeBlankFont(kBuiltinFontName, kBlankAdvance);
    return blank;
}

// Looks at the horizontal flags alone: 10, right with bottom, gives right, and 3, centre with
// right, gives centre.
LineAlign lineAlignment(int flags) {
    if (flags & kAlignCenter) return LineAlign::kCenter;
    return flags & kAlignRight ? LineAlign::kRight : LineAlign::kLeft;
}

}  // namespace

// The comparison is also false for a size that is not a number, which therefore gets the default.
StyleState::StyleState(const TextStyle& style)
    : fontCache_(style.fontCache),
      entries_{{baseFont(style), style.size >= 1 ? saturate(style.size) : kDefaultSize, style.color}},
      baseAlignment_(lineAlignment(style.align)) {}

void StyleState::apply(const Tag& tag) {
    switch (tag.kind()) {
        case TagKind::kLink: startLink(tag); break;
        case TagKind::kEndLink: endLink(); break;
        case TagKind::kBold: bold_ = true; break;
        case TagKind::kEndBold: bold_ = false; break;
        case TagKind::kItalic: italic_ = true; break;
        case TagKind::kEndItalic: italic_ = false; break;
        case TagKind::kUnderline: underline_ = true; break;
        case TagKind::kEndUnderline: underline_ = false; break;
        case TagKind::kCenter: pushAlignment(LineAlign::kCenter); break;
        case TagKind::kLeft: pushAlignment(LineAlign::kLeft); break;
        case TagKind::kRight: pushAlignment(LineAlign::kRight); break;
        case TagKind::kEndAlignment:
            // Closes the alignment opened last, whichever of the three end tags it is; a surplus
            // end tag does nothing.
            if (!alignments_.empty()) alignments_.pop_back();
            break;
        case TagKind::kFont: pushFont(tag); break;
        case TagKind::kEndFont:
            // The base entry must stay, because `entry` reads the back of the stack without a
            // check.
            if (entries_.size() > 1) entries_.pop_back();
            break;
        case TagKind::kOutline: startOutline(tag); break;
        case TagKind::kEndOutline: outline_ = 0; break;
        case TagKind::kIgnored:
        case TagKind::kBreak:
        case TagKind::kEndParagraph:
        case TagKind::kTab: break;
    }
}

LayoutGlyph StyleState::styledGlyph() const {
    return {.size = static_cast<float>(entry().size),
            .color = entry().color,
            .bold = bold_,
            .italic = italic_,
            .underline = underline_,
            .outline = outline_,
            .outlineColor = outlineColor_,
            .linkId = linkId_,
            .linkColor = linkColor_};
}

void StyleState::pushFont(const Tag& tag) {
    if (entries_.size() >= kDeepestNesting) return;
    // Starts from a copy of the current entry, so what the tag leaves out is inherited.
    StyleEntry next = entry();
    // A missing size keeps the current one, while "size=abc" reads as 0 and is raised to 1.
    next.size = std::max(1, tag.integer("size").value_or(next.size));
    next.color = tag.color("color").value_or(next.color);
    if (const auto face = tag.attribute("face"); face && fontCache_) next.font = fontCache_->getFont(*face);
    // Pushed even when nothing changed, so that the matching end tag has its own entry to remove.
    entries_.push_back(std::move(next));
}

void StyleState::pushAlignment(LineAlign alignment) {
    if (alignments_.size() < kDeepestNesting) alignments_.push_back(alignment);
}

void StyleState::startLink(const Tag& tag) {
    linkId_ = tag.attribute("id").value_or("");
    // Without a colour of its own the link takes the font colour of this moment; a `font` tag
    // inside the link does not alter it.
    linkColor_ = tag.color("color").value_or(entry().color);
}

void StyleState::endLink() {
    linkId_.clear();
    linkColor_ = kWhite;
}

void StyleState::startOutline(const Tag& tag) {
    outline_ = tag.integer("size").value_or(kDefaultOutline);
    outlineColor_ = tag.color("color").value_or(kBlack);
    // Drops any alpha the tag gave, so "00000080" still draws an opaque outline.
    outlineColor_.a = 1;
}

}  // namespace kestrel::gfx::text
