#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/text/layout.h"

namespace kestrel::gfx::text {

class Tag;

/// What a `font` tag can change.
struct StyleEntry {
    std::shared_ptr<Font> font;
    int size = 0;
    Color color;
};

/// The look that the tags read so far give to the next glyph.
class StyleState {
public:
    explicit StyleState(const TextStyle& style);

    /// Does nothing for a tag that only moves the pen.
    void apply(const Tag& tag);

    const StyleEntry& entry() const { return entries_.back(); }
    LineAlign alignment() const { return alignments_.empty() ? baseAlignment_ : alignments_.back(); }
    bool italic() const { return italic_; }
    int outline() const { return outline_; }

    /// A glyph with this look, but without a shape or a place.
    LayoutGlyph styledGlyph() const;

private:
    void pushFont(const Tag& tag);
    void pushAlignment(LineAlign alignment);
    void startLink(const Tag& tag);
    void endLink();
    void startOutline(const Tag& tag);

    FontCache* fontCache_;
    std::vector<StyleEntry> entries_;
    LineAlign baseAlignment_;
    std::vector<LineAlign> alignments_;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    int outline_ = 0;
    Color outlineColor_ = kBlack;
    std::string linkId_;
    Color linkColor_ = kWhite;
};

}  // namespace kestrel::gfx::text
