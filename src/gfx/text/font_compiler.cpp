/*
 * Builds an MVC4 file in memory from glyph outlines. Records and outline programs grow in two
 * separate buffers during a single loop, and the programs are appended once the table is complete.
 * Each record can already hold its final offset because the table's size follows from the number
 * of glyphs alone.
 */
#include "gfx/text/font_compiler.h"

#include <algorithm>

#include "base/byte_writer.h"
#include "base/numbers.h"
#include "gfx/text/font_format.h"

namespace kestrel::gfx::text {
namespace {

using mvc4::Opcode;

void writeValues(ByteWriter& out, std::initializer_list<float> values) {
    // 1.5 units are stored as 192, while 300 would be 38400 and is clamped to 32767.
    for (const float value : values) out.u16(saturatingRound<std::int16_t>(value * mvc4::kStepsPerUnit));
}

void writeInstruction(ByteWriter& out, Opcode opcode, std::initializer_list<float> operands = {}) {
    out.u8(static_cast<std::uint8_t>(opcode));
    writeValues(out, operands);
}

void writeProgram(ByteWriter& out, const std::vector<Contour>& contours) {
    if (!contours.empty()) {
        writeInstruction(out, Opcode::kBegin);
        // The operand of `kBegin` is a single byte, not a 16-bit coordinate, so it bypasses
        // `writeValues`.
        out.u8(1);
    }
    for (const Contour& contour : contours) {
        writeInstruction(out, Opcode::kMoveTo, {contour.start.x, contour.start.y});
        for (const PathPoint& point : contour.points) {
            if (point.curve) {
                writeInstruction(out, Opcode::kCurveTo, {point.cx, point.cy, point.x, point.y});
            } else {
                writeInstruction(out, Opcode::kLineTo, {point.x, point.y});
            }
        }
    }
    writeInstruction(out, Opcode::kEnd);
}

void takeBoundsFromContours(GlyphSource& glyph) {
    // Starting from a real point rather than 0 keeps the origin out of the box of a glyph that
    // lies away from it. A glyph without contours gets a box of zeros.
    const PointF first = glyph.contours.empty() ? PointF{} : glyph.contours.front().start;
    glyph.xmin = glyph.xmax = first.x;
    glyph.ymin = glyph.ymax = first.y;
    const auto include = [&glyph](float x, float y) {
        glyph.xmin = std::min(glyph.xmin, x);
        glyph.xmax = std::max(glyph.xmax, x);
        glyph.ymin = std::min(glyph.ymin, y);
        glyph.ymax = std::max(glyph.ymax, y);
    };
    for (const Contour& contour : glyph.contours) {
        include(contour.start.x, contour.start.y);
        for (const PathPoint& point : contour.points) {
            include(point.x, point.y);
            // Control points count as well, so the box can be larger than the ink.
            if (point.curve) include(point.cx, point.cy);
        }
    }
}

}  // namespace

Bytes compileFont(std::vector<GlyphSource> glyphs) {
    // `readGlyphTable` demands strictly ascending codes, so sorting is not enough for duplicates:
    // codes must be distinct for the file to load.
    std::ranges::stable_sort(glyphs, {}, &GlyphSource::code);

    ByteWriter file;
    file.text(mvc4::kMagic).u16(glyphs.size());
    // Magic and count take 6 bytes; this extends the header to its full 12.
    file.data.resize(mvc4::kHeaderSize);
    ByteWriter programs;
    for (GlyphSource& glyph : glyphs) {
        if (!glyph.hasBounds) takeBoundsFromContours(glyph);
        file.u32(glyph.code);
        writeValues(file, {glyph.xmin, glyph.xmax, glyph.ymin, glyph.ymax, glyph.advance});
        // Taken before the program is written, so it marks its start. With two glyphs, the first
        // one empty, the offsets are 48 and 49, as an empty program is one `kEnd` byte.
        file.u32(mvc4::outlineAreaStart(glyphs.size()) + programs.data.size());
        writeProgram(programs, glyph.contours);
    }
    file.bytes(programs.data);
    return std::move(file.data);
}

}  // namespace kestrel::gfx::text
