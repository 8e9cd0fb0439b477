#include "gfx/text/style_state.h"

#include <algorithm>

#include "base/numbers.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/markup.h"

namespace kestrel::gfx::text {
namespace {

constexpr std::size_t kDeepestNesting = 32;
constexpr int kDefaultSize = 12;
constexpr int kDefaultOutline = 2;
constexpr float kBlankAdvance = 60;

std::shared_ptr<Font> baseFont(const TextStyle& style) {
    if (style.font) return style.font;
    if (style.fontCache) return builtinFont();
    static const std::shared_ptr<Font> blank = makeBlankFont(kBuiltinFontName, kBlankAdvance);
    return blank;
}

LineAlign lineAlignment(int flags) {
    if (flags & kAlignCenter) return LineAlign::Center;
    return flags & kAlignRight ? LineAlign::Right : LineAlign::Left;
}

}  // namespace

StyleState::StyleState(const TextStyle& style)
    : fontCache_(style.fontCache),
      entries_{{baseFont(style), style.size >= 1 ? saturate(style.size) : kDefaultSize, style.color}},
      baseAlignment_(lineAlignment(style.align)) {}

void StyleState::apply(const Tag& tag) {
    switch (tag.kind()) {
        case TagKind::Link: startLink(tag); break;
        case TagKind::EndLink: endLink(); break;
        case TagKind::Bold: bold_ = true; break;
        case TagKind::EndBold: bold_ = false; break;
        case TagKind::Italic: italic_ = true; break;
        case TagKind::EndItalic: italic_ = false; break;
        case TagKind::Underline: underline_ = true; break;
        case TagKind::EndUnderline: underline_ = false; break;
        case TagKind::Center: pushAlignment(LineAlign::Center); break;
        case TagKind::Left: pushAlignment(LineAlign::Left); break;
        case TagKind::Right: pushAlignment(LineAlign::Right); break;
        case TagKind::EndAlignment:
            if (!alignments_.empty()) alignments_.pop_back();
            break;
        case TagKind::Font: pushFont(tag); break;
        case TagKind::EndFont:
            if (entries_.size() > 1) entries_.pop_back();
            break;
        case TagKind::Outline: startOutline(tag); break;
        case TagKind::EndOutline: outline_ = 0; break;
        case TagKind::Ignored:
        case TagKind::Break:
        case TagKind::EndParagraph:
        case TagKind::Tab: break;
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
    StyleEntry next = entry();
    next.size = std::max(1, tag.integer("size").value_or(next.size));
    next.color = tag.color("color").value_or(next.color);
    if (const auto face = tag.attribute("face"); face && fontCache_) next.font = fontCache_->getFont(*face);
    entries_.push_back(std::move(next));
}

void StyleState::pushAlignment(LineAlign alignment) {
    if (alignments_.size() < kDeepestNesting) alignments_.push_back(alignment);
}

void StyleState::startLink(const Tag& tag) {
    linkId_ = tag.attribute("id").value_or("");
    linkColor_ = tag.color("color").value_or(entry().color);
}

void StyleState::endLink() {
    linkId_.clear();
    linkColor_ = kWhite;
}

void StyleState::startOutline(const Tag& tag) {
    outline_ = tag.integer("size").value_or(kDefaultOutline);
    outlineColor_ = tag.color("color").value_or(kBlack);
    outlineColor_.a = 1;
}

}  // namespace kestrel::gfx::text
