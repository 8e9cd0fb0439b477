#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "gfx/text/outline.h"

namespace kestrel::gfx::text {

/// A record of a font's glyph table as it is stored, in 1/128 font units.
struct GlyphEntry {
    std::uint32_t code = 0;
    std::int16_t xmin = 0;
    std::int16_t xmax = 0;
    std::int16_t ymin = 0;
    std::int16_t ymax = 0;
    std::int16_t advance = 0;
    std::uint32_t outlineOffset = 0;
};

/// In font units; `ymin` is the top of the ink, negative above the baseline.
struct GlyphMetrics {
    float xmin = 0;
    float xmax = 0;
    float ymin = 0;
    float ymax = 0;
    float advance = 0;
};

class Font;

/// Checks the MVC4 font at the start of `data` where it lies and gives the number of bytes that it takes, or 0, with
/// the reason in `error`, when `data` begins with no font. `data` may run on past the font's end.
std::size_t measureFont(ByteView data, std::string* error = nullptr);
/// Reads an MVC4 font. `bytes` may run on past its end. Null on failure, with the reason in `error`.
std::shared_ptr<Font> parseFont(Bytes bytes, std::string name, std::string* error = nullptr);

/// A vector font. Immutable, so any thread may read it.
class Font {
public:
    const std::string& name() const { return name_; }
    /// Never reused within the process, so a cache may key on it and outlive the font.
    std::uint64_t serial() const { return serial_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    /// In font units, above 0.
    float ascent() const { return ascent_; }
    /// In font units, never below 0.
    float descent() const { return descent_; }

    /// -1 when the font has no glyph for `code`.
    int glyphIndex(std::uint32_t code) const;
    /// All 0 for an index outside the table.
    GlyphMetrics glyphMetrics(int index) const;
    /// Decoded on each call. Empty for an index outside the table.
    std::vector<Contour> glyphOutline(int index) const;
    /// What the glyph's height is multiplied by to keep it inside its line; 1 for most glyphs.
    float fitFactor(int index) const;

    /// Pixels per font unit for a text size in pixels.
    float scaleForSize(float size) const;
    /// The pixels that a line reserves above its baseline.
    float lineAscent(float size) const;

private:
    friend std::shared_ptr<Font> parseFont(Bytes bytes, std::string name, std::string* error);
    Font(Bytes data, std::string name, std::vector<GlyphEntry> glyphs);

    bool hasIndex(int index) const { return index >= 0 && index < glyphCount(); }
    void measureAscentAndDescent();
    float roomAbove() const;
    float roomBelow() const;

    std::string name_;
    std::uint64_t serial_;
    Bytes data_;
    std::vector<GlyphEntry> glyphs_;
    float ascent_ = 1;
    float descent_ = 0;
    bool lithos_;
};

}  // namespace kestrel::gfx::text
