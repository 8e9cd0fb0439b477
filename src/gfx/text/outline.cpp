/*
 * Turns a glyph's drawing program into contours. `decodeOutline` steps through it one opcode at a
 * time and hands each opcode's operand bytes to the helpers, which read points from them.
 */
#include "gfx/text/outline.h"

#include "base/byte_reader.h"
#include "gfx/text/font_format.h"

namespace kestrel::gfx::text {
namespace {

using mvc4::Opcode;

PointF readPoint(ByteReader& operands) {
    const float x = mvc4::toUnits(operands.i16());
    const float y = mvc4::toUnits(operands.i16());
    return {x, y};
}

// A curve stores its control point before its end point; a line stores the end point alone.
PathPoint readSegment(ByteReader& operands, bool curve) {
    const PointF control = curve ? readPoint(operands) : PointF{};
    const PointF end = readPoint(operands);
    return {curve, control.x, control.y, end.x, end.y};
}

}  // namespace

bool decodeOutline(ByteView data, std::size_t offset, std::vector<Contour>& contours) {
    ByteReader in(data);
    in.seek(offset);
    bool inContour = false;
    while (true) {
        const auto opcode = static_cast<Opcode>(in.u8());
        // Taking the operands before looking at the opcode also moves past those of opcodes that
        // draw nothing here.
        ByteReader operands(in.bytes(mvc4::operandSize(opcode)));
        if (!in.ok()) return false;
        if (opcode == Opcode::kEnd) return true;
        if (opcode == Opcode::kMoveTo) {
            contours.push_back({readPoint(operands), {}});
            inContour = true;
        } else if (inContour && (opcode == Opcode::kLineTo || opcode == Opcode::kCurveTo)) {
            contours.back().points.push_back(readSegment(operands, opcode == Opcode::kCurveTo));
        }
    }
}

}  // namespace kestrel::gfx::text
