/*
 * Writes a SheetFile either as the binary form, through ByteWriter, or as XML text. Both walk the
 * same frames in order and add the script last, if there is one. In the binary form each string
 * and list is preceded by its length, and the variant decides which optional fields appear.
 */
#include "support/gfx/sheet_writer.h"

#include "base/byte_writer.h"
#include "base/format.h"

namespace kestrel::test {
namespace {

// Written in place of each transform value when a frame has none, so the number of floats stays
// the same.
constexpr float kNoTransform = -1e7F;
constexpr int kVariantWithTransforms = 2;

void writeString(ByteWriter& out, std::string_view text) {
    out.u32(text.size()).text(text);
}

void writeFrame(ByteWriter& out, const gfx::SpriteFrame& frame, int variant) {
    // The anchor comes before the rectangle here, unlike the order in which frameRow fills a
    // frame.
    out.u32(frame.regx).u32(frame.regy).u32(frame.x).u32(frame.y).u32(frame.w).u32(frame.h);
    if (variant == kVariantWithTransforms) out.f32(frame.alpha);
    for (const float value : frame.transform) out.f32(frame.hasTransform ? value : kNoTransform);
    writeString(out, "frame");
    out.u32(frame.points.size());
    // The coordinates are written while the argument is evaluated, so they precede the name.
    for (const gfx::FramePoint& point : frame.points) writeString(out.u32(point.x).u32(point.y), point.name);
}

}  // namespace

std::vector<gfx::SpriteFrame> frameRow(int count, int width, int height, int regx, int regy) {
    std::vector<gfx::SpriteFrame> frames;
    // Three frames of width 10 start at x = 0, 10 and 20. A count of 0 gives an empty list.
    for (int i = 0; i < count; ++i) frames.push_back({i * width, 0, width, height, regx, regy});
    return frames;
}

Bytes writeAnm(const SheetFile& sheet) {
    ByteWriter out;
    out.text("ANIM").u32(1).u32(sheet.variant);
    writeString(out, "first");
    writeString(out, "second");
    out.text("IMGN").u32(sheet.headerValues[0]).u32(sheet.headerValues[1]).u32(0).u32(0);
    if (sheet.variant != kVariantWithTransforms) {
        out.f32(kNoTransform).f32(kNoTransform).f32(kNoTransform).f32(kNoTransform);
    }
    writeString(out, sheet.image);
    writeString(out, sheet.mask);
    out.text("FRMS").u32(sheet.frames.size());
    for (const gfx::SpriteFrame& frame : sheet.frames) writeFrame(out, frame, sheet.variant);
    // An empty script still writes its section, with length 0. Only a missing one leaves it out.
    if (sheet.script) writeString(out.text("SCRP"), *sheet.script);
    return out.data;
}

// Names and script go in unescaped, so a name must hold no quote or other XML markup, and the
// script no "]]>".
std::string writeAnimXml(const SheetFile& sheet) {
    std::string xml =
        format("<sequence>\n<img name=\"%s\" mask=\"%s\"/>\n<framelist>\n", sheet.image.c_str(), sheet.mask.c_str());
    for (const gfx::SpriteFrame& frame : sheet.frames) {
        xml += format("<frame x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\" regx=\"%d\" regy=\"%d\"/>\n", frame.x, frame.y,
                      frame.w, frame.h, frame.regx, frame.regy);
    }
    xml += "</framelist>\n";
    if (sheet.script) xml += "<script><![CDATA[" + *sheet.script + "]]></script>\n";
    return xml + "</sequence>\n";
}

}  // namespace kestrel::test
