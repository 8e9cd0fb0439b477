/*
 * Reads MVC4 fonts and answers questions about their glyphs and line heights. `parseFont` has the
 * whole file checked first, glyph table and outline programs alike, and only then builds a `Font`,
 * whose methods rely on those checks: the lookup needs the sorted codes, and decoding needs
 * offsets that lie inside the data. The constructor derives ascent and descent once, and all the
 * scaling to pixels follows from these two.
 */
#include "gfx/text/font.h"

#include <algorithm>
#include <atomic>

#include "base/byte_reader.h"
#include "base/text.h"
#include "gfx/text/font_format.h"

namespace kestrel::gfx::text {
namespace {

using mvc4::toUnits;

constexpr std::uint32_t kLastAscii = 127;

// Ascent and descent fill this share of a line. The rest is leading, three quarters of it above the ink.
constexpr float kInkShareOfSize = 0.8f;
// With the ink these fill the whole size: a size of 20 gives 16 pixels of ink, 3 above it and 1
// below.
constexpr float kLeadingAbove = 0.1875f;
constexpr float kLeadingBelow = 0.0625f;

// The games' layouts expect the fonts of this name to come out smaller.
constexpr float kLithosScale = 0.7f;

// Atomic because fonts may be parsed on several threads at once, and two must not get the same
// serial.
std::atomic<std::uint64_t> nextSerial{1};

// The reads follow the stored order and take 4 + 5 * 2 + 4 = 18 bytes, which must stay equal to
// `kGlyphRecordSize`.
GlyphEntry readGlyphEntry(ByteReader& in) {
    GlyphEntry glyph;
    glyph.code = in.u32();
    glyph.xmin = in.i16();
    glyph.xmax = in.i16();
    glyph.ymin = in.i16();
    glyph.ymax = in.i16();
    glyph.advance = in.i16();
    glyph.outlineOffset = in.u32();
    return glyph;
}

/// Returns what is wrong with the table, or null.
const char* readGlyphTable(ByteView data, std::vector<GlyphEntry>& glyphs) {
    if (data.size() < mvc4::kHeaderSize) return "file too short";
    ByteReader in(data);
    if (asText(in.bytes(mvc4::kMagic.size())) != mvc4::kMagic) return "bad magic (not MVC4)";
    const std::size_t count = in.u16();
    if (count == 0) return "no glyphs";
    const std::size_t outlineArea = mvc4::outlineAreaStart(count);
    // Checked before the loop, so that no record is read past the end. Two glyphs need 12 + 2 * 18
    // = 48 bytes, and their outline offsets must then be at least 48.
    if (outlineArea > data.size()) return "glyph table runs past the end of the file";

    in.seek(mvc4::kHeaderSize);
    glyphs.reserve(count);
    while (glyphs.size() < count) {
        const GlyphEntry glyph = readGlyphEntry(in);
        // `glyphIndex` searches by halving and so needs this order, which also rules out
        // duplicates.
        if (!glyphs.empty() && glyph.code <= glyphs.back().code) return "code points are not strictly ascending";
        if (glyph.outlineOffset < outlineArea || glyph.outlineOffset >= data.size()) {
            return "glyph outline offset outside the data area";
        }
        glyphs.push_back(glyph);
    }
    return nullptr;
}

/// The end of the last outline program, or 0 when one runs off the data.
std::size_t endOfPrograms(ByteView data, const std::vector<GlyphEntry>& glyphs) {
    // Programs may be shared. One that reaches an instruction walked before ends as that one did.
    std::vector<bool> walked(data.size());
    // 0 can stand for failure because each program starts behind the header and table, so a real
    // end is larger.
    std::size_t end = 0;
    for (const GlyphEntry& glyph : glyphs) {
        for (std::size_t at = glyph.outlineOffset;;) {
            if (at >= data.size()) return 0;
            const auto opcode = static_cast<mvc4::Opcode>(data[at]);
            // A faulty program ends the whole walk at once, so an instruction marked earlier is
            // known to lead to a proper end. No instruction is walked twice, however many glyphs
            // share it.
            if (walked[at]) break;
            if (opcode == mvc4::Opcode::kEnd) {
                end = std::max(end, at + 1);
                break;
            }
            walked[at] = true;
            at += 1 + mvc4::operandSize(opcode);
            // This may pass the end of the data when operands are cut short; the test at the top
            // of the loop then returns 0.
            end = std::max(end, at);
        }
    }
    return end;
}

}  // namespace

std::size_t measureFont(ByteView data, std::string* error) {
    std::vector<GlyphEntry> glyphs;
    const char* fault = readGlyphTable(data, glyphs);
    const std::size_t end = fault ? 0 : endOfPrograms(data, glyphs);
    if (!fault && end == 0) fault = "outline program is not terminated";
    if (fault) {
        if (error) *error = fault;
        return 0;
    }
    return std::max(end, mvc4::outlineAreaStart(glyphs.size()));
}

std::shared_ptr<Font> parseFont(Bytes bytes, std::string name, std::string* error) {
    if (measureFont(bytes, error) == 0) return nullptr;
    std::vector<GlyphEntry> glyphs;
    // The result can be ignored, since `measureFont` has just accepted the same table.
    readGlyphTable(bytes, glyphs);
    // The constructor is private, so `std::make_shared` could not reach it; this friend function
    // can.
    return std::shared_ptr<Font>(new Font(std::move(bytes), std::move(name), std::move(glyphs)));
}

Font::Font(Bytes data, std::string name, std::vector<GlyphEntry> glyphs)
    : name_(std::move(name)),
      serial_(nextSerial++),
      data_(std::move(data)),
      glyphs_(std::move(glyphs)),
      lithos_(asciiLower(name_).find("lithos") != std::string::npos) {
    measureAscentAndDescent();
}

void Font::measureAscentAndDescent() {
    float tallest = 0;
    for (const GlyphEntry& glyph : glyphs_) {
        // The table is sorted, so no later glyph is ASCII either.
        if (glyph.code > kLastAscii) break;
        tallest = std::max(tallest, -toUnits(glyph.ymin));
        // The underscore would otherwise deepen the descent of the whole font and so shrink its
        // text.
        if (glyph.code != '_') descent_ = std::max(descent_, toUnits(glyph.ymax));
    }
    const int capital = glyphIndex('W');
    const float ascent = hasIndex(capital) ? -glyphMetrics(capital).ymin : tallest;
    // The fallback to 1 keeps the divisor in `scaleForSize` above 0. A 'W' with a stored ymin of
    // -1280 gives an ascent of 10.
    ascent_ = ascent > 0 ? ascent : 1;
}

int Font::glyphIndex(std::uint32_t code) const {
    const auto found = std::ranges::lower_bound(glyphs_, code, {}, &GlyphEntry::code);
    return found != glyphs_.end() && found->code == code ? static_cast<int>(found - glyphs_.begin()) : -1;
}

GlyphMetrics Font::glyphMetrics(int index) const {
    if (!hasIndex(index)) return {};
    const GlyphEntry& glyph = glyphs_[index];
    return {toUnits(glyph.xmin), toUnits(glyph.xmax), toUnits(glyph.ymin), toUnits(glyph.ymax), toUnits(glyph.advance)};
}

std::vector<Contour> Font::glyphOutline(int index) const {
    std::vector<Contour> contours;
    if (hasIndex(index)) decodeOutline(data_, glyphs_[index].outlineOffset, contours);
    return contours;
}

float Font::fitFactor(int index) const {
    const GlyphMetrics box = glyphMetrics(index);
    // With an ascent of 10 and a descent of 2 there is room for 12.25 above the baseline, so a
    // glyph 14.7 high overshoots by 1.2 and gets a factor of about 0.83. An index outside the
    // table has an empty box and gets 1.
    const float overshoot = std::max(-box.ymin / roomAbove(), box.ymax / roomBelow());
    return overshoot > 1 ? 1 / overshoot : 1;
}

float Font::scaleForSize(float size) const {
    // An ascent of 10 and a descent of 2 at size 15 give 15 * 0.8 / 12 = 1 pixel per unit.
    const float scale = size * kInkShareOfSize / (ascent_ + descent_);
    return lithos_ ? scale * kLithosScale : scale;
}

float Font::lineAscent(float size) const {
    return scaleForSize(size) * roomAbove();
}

float Font::roomAbove() const {
    return ascent_ + kLeadingAbove * (ascent_ + descent_);
}

float Font::roomBelow() const {
    return descent_ + kLeadingBelow * (ascent_ + descent_);
}

}  // namespace kestrel::gfx::text
