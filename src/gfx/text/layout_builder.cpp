/*
 * Breaks marked-up text into lines in one pass, deciding glyph by glyph whether the next one still
 * fits. Tags change the current style and may end a line; characters are measured, then appended
 * or wrapped. Wrapping moves the read position back, so the text after the break is read again
 * with the style that held there. The pen, the current line and the break point are shared by all
 * steps and start afresh when a line ends.
 */
#include "gfx/text/layout_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/numbers.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/font.h"
#include "gfx/text/font_cache.h"
#include "gfx/text/markup.h"
#include "gfx/text/shown_lines.h"
#include "gfx/text/style_state.h"

// Horizontal positions here are in quarter pixels.
namespace kestrel::gfx::text {
namespace {

// Kept free at both ends of a line: before the first glyph's ink and in the overflow test.
constexpr int kMarginPixels = 1;

struct FoundGlyph {
    // Refers to the font held by the current style or the spare font, so it must be used before
    // either changes. Appending copies the pointer.
    const std::shared_ptr<Font>& font;
    int index;
};

/// Where a glyph would go on the current line.
struct GlyphFit {
    double x;
    double lineStartX;
    double advance;
    double right;
    /// How far the next glyph moves back under ink that hangs over this one's own advance.
    double nextShift;
    bool overflows;
};

/// What the builder returns to when the word after a space does not fit.
struct BreakPoint {
    StyleState style;
    bool present = false;
    std::size_t glyphCount = 0;
    double penX = 0;
    std::size_t resumeAt = 0;
};

class LayoutBuilder {
public:
    LayoutBuilder(std::string_view text, const TextStyle& style, int boxWidth)
        : text_(text), style_(style), boxEdge_(boxWidth * kQuartersPerPixel), state_(style), break_{state_} {}

    // Moves the lines out, so a builder serves one call. Reading always gets on although wraps
    // step back: only a line that holds glyphs is wrapped, and a break point resumes after its
    // space.
    std::vector<LayoutLine> build() && {
        while (position_ < text_.size()) {
            if (const std::optional<Tag> tag = Tag::at(text_, position_)) {
                readTag(*tag);
            } else {
                readCharacter();
            }
        }
        // Flushes the last line; text that ends in a line break gets no extra blank one.
        endLine();
        return std::move(lines_);
    }

private:
    void readTag(const Tag& tag) {
        position_ += tag.length();
        switch (tag.kind()) {
            case TagKind::kBreak: forceLineEnd(tag.integer("pad").value_or(0)); break;
            case TagKind::kEndParagraph: forceLineEnd(); break;
            case TagKind::kCenter:
            case TagKind::kLeft:
            case TagKind::kRight:
            case TagKind::kEndAlignment: endLine(); break;
            case TagKind::kTab: moveToTab(tag.integer("pos").value_or(0)); break;
            default: break;
        }
        // Applied after the line has ended, so a blank line made by this tag takes the style from
        // before it.
        state_.apply(tag);
    }

    void readCharacter() {
        const std::size_t start = position_;
        // A backslash at the very end of the text is an ordinary character. `start` stays on the
        // backslash, so a wrap before this character reads the escape again.
        const bool escaped = text_[start] == '\\' && start + 1 < text_.size();
        const auto [code, end] = decodeCharacter(text_, escaped ? start + 1 : start);
        position_ = end;
        if (!escaped && code == '\n') return forceLineEnd();
        // Carriage returns vanish, which makes CR LF a single line end.
        if (!escaped && code == '\r') return;
        placeCharacter(code, start);
    }

    void placeCharacter(std::uint32_t code, std::size_t start) {
        const FoundGlyph glyph = findGlyph(code);
        if (glyph.index < 0) return;
        // Recorded before the space is measured, so a space that itself overflows is dropped by
        // the wrap and does not open the next line.
        if (code == ' ' && penX_ != 0) recordBreakPoint();

        const GlyphFit fit = fitGlyph(glyph);
        if (fit.overflows && !line_.glyphs.empty()) {
            if (break_.present) return wrapAtBreakPoint();
            // Without a space to break at, the word is split before this glyph. `position_` is
            // already past the character, so it equals the text size for the last one, which
            // `keepLastOnLine` lets stand over the edge.
            if (!style_.keepLastOnLine || position_ < text_.size()) return wrapBefore(start);
        }
        appendGlyph(code, glyph, fit);
        // Reached with an overflow by a glyph too wide for an empty line, which gets a line to
        // itself, or by a last glyph that was kept.
        if (fit.overflows) endLine();
    }

    FoundGlyph findGlyph(std::uint32_t code) {
        const std::shared_ptr<Font>& font = state_.entry().font;
        if (const int index = font->glyphIndex(code); index >= 0) return {font, index};
        if (!spareFont_) spareFont_ = style_.fontCache ? style_.fontCache->defaultFont() : builtinFont();
        // The index may still be negative, in which case the caller drops the character.
        return {spareFont_, spareFont_->glyphIndex(code)};
    }

    GlyphFit fitGlyph(const FoundGlyph& glyph) const {
        const Font& font = *glyph.font;
        const double scale = font.scaleForSize(static_cast<float>(state_.entry().size)) * kQuartersPerPixel;
        const GlyphMetrics metrics = font.glyphMetrics(glyph.index);
        const bool first = line_.glyphs.empty();

        GlyphFit fit{};
        fit.x = penX_ + pendingShift_ + italicCorrection(font, scale);
        // Offsets the glyph's left bearing: an xmin of 6 quarters gives 4 - 6 = -2, and the ink
        // then begins at 4 quarters, one pixel in.
        fit.lineStartX = first ? kMarginPixels * kQuartersPerPixel - metrics.xmin * scale : line_.startX;
        // Ink beyond the advance counts towards the line's width but does not push the next glyph
        // away. With advance 10, xmax 12 and scale 1, the pen goes to 12 and the next shift of -2
        // puts the following glyph at 10.
        fit.advance = std::max(metrics.advance, metrics.xmax) * scale;
        fit.nextShift = std::min(metrics.advance - metrics.xmax, 0.0f) * scale;
        fit.right = fit.x + (first ? fit.lineStartX : 0) + fit.advance;
        const double outline = state_.outline();
        // Room is needed for the outlines at both ends as well as the margin. In a box of 50
        // pixels, or 200 quarters, a right edge of 190 with outlines of 1 gives 190 + 12 = 202 and
        // overflows; exactly 200 fits.
        const double margins = outline + (first ? outline : line_.startOutline) + kMarginPixels;
        fit.overflows = std::round(fit.right + margins * kQuartersPerPixel) > boxEdge_;
        return fit;
    }

    /// Keeps slanted and upright neighbours from touching.
    double italicCorrection(const Font& font, double scale) const {
        if (state_.italic() == previousItalic_) return 0;
        // After italics the gap covers the lean at the top, before them the lean below the
        // baseline. With scale 0.06 and ascent 600 the gap is 0.02 * 600 = 12 quarters, or 3
        // pixels.
        return scale / kItalicRisePerRun * (previousItalic_ ? font.ascent() : font.descent());
    }

    void appendGlyph(std::uint32_t code, const FoundGlyph& found, const GlyphFit& fit) {
        const bool first = line_.glyphs.empty();
        // The first glyph fixes the alignment and left edge for the whole line.
        if (first) {
            line_.startX = fit.lineStartX;
            line_.startOutline = state_.outline();
            line_.align = state_.alignment();
        }
        LayoutGlyph& glyph = line_.glyphs.emplace_back(state_.styledGlyph());
        glyph.font = found.font;
        glyph.glyphIndex = found.index;
        glyph.code = code;
        // For later glyphs the pen already includes `startX`, which is taken off so that positions
        // count from the line's `x`: a pen at 44 with `startX` 4 stores 40.
        glyph.x = first ? fit.x : fit.x - line_.startX;
        glyph.advance = fit.advance;

        line_.endOutline = glyph.outline;
        line_.height = std::max(line_.height, state_.entry().size);
        // The largest ascent sets the baseline shared by mixed sizes.
        line_.ascent = std::max(line_.ascent, glyph.font->lineAscent(glyph.size));
        penX_ = fit.right;
        pendingShift_ = fit.nextShift;
        previousItalic_ = glyph.italic;
    }

    void moveToTab(int pixels) {
        // Includes `startX` because storing a glyph subtracts it: tab 20 with `startX` 3 puts the
        // pen at 83 and the next glyph at 80. The pending shift is cleared so the stop is exact.
        penX_ = pixels * kQuartersPerPixel + line_.startX;
        pendingShift_ = 0;
    }

    void recordBreakPoint() {
        break_.style = state_;
        break_.present = true;
        // Leaves out the space, while `resumeAt` lies behind it. In "ab cd" the count is 2 and
        // reading resumes at index 3, so a wrap removes the space from both lines. A later space
        // replaces this point.
        break_.glyphCount = line_.glyphs.size();
        break_.penX = penX_;
        break_.resumeAt = position_;
    }

    /// The line keeps the height that the word gave it before it was taken off again.
    void wrapAtBreakPoint() {
        line_.glyphs.resize(break_.glyphCount);
        // Must come before the line is ended, which stores the pen as its width.
        penX_ = break_.penX;
        // Tags read since the space will be read again, so their effect is undone first.
        state_ = break_.style;
        wrapBefore(break_.resumeAt);
    }

    void wrapBefore(std::size_t position) {
        endLine();
        position_ = position;
    }

    void endLine() {
        // Lines without glyphs are skipped, so an alignment tag right after a line break adds no
        // blank line.
        if (!line_.glyphs.empty()) {
            line_.width = penX_;
            lines_.push_back(std::move(line_));
        }
        line_ = {};
        penX_ = 0;
        pendingShift_ = 0;
        previousItalic_ = false;
        break_.present = false;
    }

    /// Gives a line even when there are no glyphs on it.
    void forceLineEnd(int extraHeight = 0) {
        if (line_.glyphs.empty()) {
            const StyleEntry& entry = state_.entry();
            lines_.push_back({.height = entry.size,
                              .ascent = entry.font->lineAscent(static_cast<float>(entry.size)),
                              .align = state_.alignment()});
        }
        endLine();
        // Both paths have just added a line, so this is the one that ended: size 16 with a pad of
        // 4 becomes 20.
        lines_.back().height = saturatingAdd(lines_.back().height, extraHeight);
    }

    std::string_view text_;
    // Held by reference, as the text is by view; both must outlive the builder.
    const TextStyle& style_;
    double boxEdge_;
    std::size_t position_ = 0;
    StyleState state_;
    // Declared after `state_`, from which it is initialised.
    BreakPoint break_;
    /// Fetched only for a missing glyph, because asking for it may log that its file is missing.
    std::shared_ptr<Font> spareFont_;

    std::vector<LayoutLine> lines_;
    LayoutLine line_;
    double penX_ = 0;
    double pendingShift_ = 0;
    bool previousItalic_ = false;
};

}  // namespace

std::vector<LayoutLine> breakIntoLines(std::string_view text, const TextStyle& style, int boxWidth) {
    return LayoutBuilder(text, style, boxWidth).build();
}

}  // namespace kestrel::gfx::text
