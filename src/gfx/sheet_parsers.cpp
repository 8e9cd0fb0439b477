/*
 * Turns the bytes of a sprite sheet, binary or XML, into one SpriteSheetData. The binary path runs
 * strictly in file order through one AnimReader: readSheet calls the header and frame readers,
 * which share its position and its first error and return no failure of their own. parseAnimBinary
 * looks at the outcome once, at the end, so the code between must cope with zeros. The XML path
 * instead checks the structure first and then reads without failing. In both, unsupported features
 * become warnings and the sheet still loads.
 */
#include "gfx/sheet_parsers.h"

#include <algorithm>
#include <utility>

#include "assets/xml_document.h"
#include "base/byte_reader.h"

namespace kestrel::gfx {
namespace {

// Checked for both variants; the variant is a separate number, read right after this one.
constexpr std::uint32_t kVersion = 1;
/// Its frames carry an alpha and a transform, and its header is the short one.
constexpr std::uint32_t kExtendedVariant = 2;
/// Fills the places of a transform that is not there.
constexpr float kNoTransform = -1e7F;
constexpr int kHeaderTransformValues = 4;
// Must equal the length of SpriteFrame::transform, to which a whole array of this size is
// assigned.
constexpr int kFrameTransformValues = 6;

// A damaged count must not reserve more than the data can back.
constexpr std::uint32_t kMaxReservedFrames = 1024;
// Caps only the memory taken in advance: a frame with 100 points still gets them all, as the
// vector grows past 64.
constexpr std::uint32_t kMaxReservedPoints = 64;

/// The fields of an ".anm" file. After the first failure every read gives zero and the error stays.
class AnimReader {
public:
    explicit AnimReader(ByteView file) : in_(file) {}

    // The error's text doubles as the failed state, so a reason given to fail() must not be empty.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return in_.remaining() == 0; }

    // Fails the byte reader too, so that a wrong tag or version, found while bytes remain, also
    // stops the real reading.
    void fail(std::string reason) {
        if (ok()) error_ = std::move(reason);
        in_.fail();
    }

    std::uint32_t u32() { return checked(in_.u32(), "a u32"); }
    int i32() { return checked(in_.i32(), "an i32"); }
    float f32() { return checked(in_.f32(), "an f32"); }
    // A string is a u32 length and then that many bytes. The length is read first, so a file that
    // ends there is reported as ending inside a u32.
    std::string string() { return checked(in_.text(u32()), "a string"); }

    void skipValues(int count) {
        for (int i = 0; i < count; ++i) u32();
    }

    void expectTag(const std::string& tag) {
        // On a short file checked() has already set its own error, and the mismatch found next
        // does not replace it.
        if (checked(in_.text(tag.size()), "a tag") != tag) fail("expected the tag '" + tag + "'");
    }

    /// Reads the tag only if it is next.
    bool acceptTag(std::string_view tag) {
        // Reads on a copy, since a short or different tag must neither move nor fail the real
        // reader; the copy replaces it only on a match.
        ByteReader ahead = in_;
        if (ahead.text(tag.size()) != tag) return false;
        in_ = ahead;
        return true;
    }

private:
    template <typename Value>
    Value checked(Value value, const char* what) {
        if (!in_.ok() && ok()) fail(std::string("the file ends inside ") + what);
        return value;
    }

    ByteReader in_;
    std::string error_;
};

/// Returns whether any of the values is set.
bool skipTransform(AnimReader& in, int values) {
    bool isSet = false;
    // `|=` does not stop at the first set value, as `||` would, so all the values are consumed and
    // the next field is read from the right place.
    for (int i = 0; i < values; ++i) isSet |= in.f32() != kNoTransform;
    return isSet;
}

// The extended header has 16 bytes before the names and leaves headerValues at zero. The other has
// 32: two values that are kept, two that are skipped and a transform of four.
void readImageHeader(AnimReader& in, bool extended, SpriteSheetData& sheet) {
    in.expectTag("IMGN");
    if (extended) {
        in.skipValues(4);
    } else {
        for (int& value : sheet.headerValues) value = in.i32();
        in.skipValues(2);
        if (skipTransform(in, kHeaderTransformValues)) {
            sheet.warnings.emplace_back("the sheet header carries a real xform, which is not supported");
        }
    }
    sheet.imageName = in.string();
    sheet.maskName = in.string();
}

void readAlphaAndTransform(AnimReader& in, SpriteFrame& frame) {
    frame.alpha = in.f32();
    std::array<float, kFrameTransformValues> transform{};
    for (float& value : transform) value = in.f32();
    // The first value alone decides here. All six are consumed in either case, and without a
    // transform the frame keeps its identity matrix instead of the filler.
    frame.hasTransform = transform[0] != kNoTransform;
    if (frame.hasTransform) frame.transform = transform;
}

void readPoints(AnimReader& in, std::vector<FramePoint>& points) {
    const std::uint32_t count = in.u32();
    points.reserve(std::min(count, kMaxReservedPoints));
    // Testing ok() each time ends the loop where the data ends: a damaged count of four billion
    // adds at most one incomplete point, and then the whole parse fails.
    while (in.ok() && points.size() < count) {
        FramePoint& point = points.emplace_back();
        point.x = in.i32();
        point.y = in.i32();
        point.name = in.string();
    }
}

void readFrame(AnimReader& in, bool extended, SpriteSheetData& sheet) {
    SpriteFrame frame;
    // The file gives the anchor before the rectangle, unlike the struct, so the order of this list
    // is the format.
    for (int* value : {&frame.regx, &frame.regy, &frame.x, &frame.y, &frame.w, &frame.h}) *value = in.i32();
    if (extended) {
        readAlphaAndTransform(in, frame);
    } else if (skipTransform(in, kFrameTransformValues)) {
        // The frame is not in the list yet, so the size is its index, counted from 0.
        sheet.warnings.push_back("frame " + std::to_string(sheet.frames.size()) +
                                 " carries a real xform, which is not supported");
    }
    in.string();  // The frame's name has no use.
    readPoints(in, frame.points);
    sheet.frames.push_back(std::move(frame));
}

void readFrames(AnimReader& in, bool extended, SpriteSheetData& sheet) {
    in.expectTag("FRMS");
    const std::uint32_t count = in.u32();
    // A sheet must have at least one frame. A count that could not be read is zero too, but then
    // the earlier error stays.
    if (count == 0) in.fail("the sheet has no frames");
    sheet.frames.reserve(std::min(count, kMaxReservedFrames));
    while (in.ok() && sheet.frames.size() < count) readFrame(in, extended, sheet);
}

SpriteSheetData readSheet(AnimReader& in) {
    in.expectTag("ANIM");
    const std::uint32_t version = in.u32();
    const bool extended = in.u32() == kExtendedVariant;
    // No early return is needed: from here the reads give zeros, the frame loop does not start,
    // and parseAnimBinary sees the error.
    if (version != kVersion) in.fail("not an ANIM file");
    // Two texts that have no use.
    in.string();
    in.string();

    SpriteSheetData sheet;
    readImageHeader(in, extended, sheet);
    readFrames(in, extended, sheet);
    // The script block is optional. Its default lists the frames, so they must have been read by
    // now.
    sheet.script = in.acceptTag("SCRP") ? in.string() : makeDefaultAnimScript(sheet.frames.size());
    if (!in.atEnd()) sheet.warnings.emplace_back("trailing bytes after the sheet are ignored");
    return sheet;
}

/// Null when the sheet has all that it needs.
const char* whatIsMissing(pugi::xml_node sequence) {
    // Checked from the outside in, so the message names the outermost gap. A null node has an
    // empty name and fails here.
    if (std::string_view(sequence.name()) != "sequence") return "does not contain a sequence node";
    if (!sequence.child("img")) return "does not contain an img node";
    if (!sequence.child("framelist")) return "does not contain a framelist node";
    if (!sequence.child("framelist").child("frame")) return "does not contain any frames!";
    return nullptr;
}

void readXmlFrames(pugi::xml_node list, SpriteSheetData& sheet) {
    bool hasXform = false;
    bool hasAnchor = false;
    // Declared outside the loop so that regx and regy carry over: 10, absent, 4 gives 10, 10, 4.
    // The rectangle has no such fallback, so an absent value there is 0.
    SpriteFrame frame;
    for (const pugi::xml_node node : list.children("frame")) {
        frame.x = node.attribute("x").as_int();
        frame.y = node.attribute("y").as_int();
        frame.w = node.attribute("w").as_int();
        frame.h = node.attribute("h").as_int();
        // An anchor holds until a later frame gives another.
        frame.regx = node.attribute("regx").as_int(frame.regx);
        frame.regy = node.attribute("regy").as_int(frame.regy);
        sheet.frames.push_back(frame);
        // empty() tests whether the attribute exists, not its text, so even xform="" counts.
        hasXform |= !node.attribute("xform").empty();
        hasAnchor |= !node.child("anchor").empty();
    }
    // Reported once for the sheet, however many frames have it, while the binary form warns frame
    // by frame.
    if (hasXform) sheet.warnings.emplace_back("frame xform is not supported");
    if (hasAnchor) sheet.warnings.emplace_back("frame anchor is not supported");
}

std::string readXmlScript(pugi::xml_node node) {
    std::string script = node.attribute("luascript").value();
    // The attribute wins; the text inside the node counts only when the attribute is absent or
    // empty.
    if (script.empty()) assets::appendNodeText(node, script);
    return script;
}

}  // namespace

bool parseAnimBinary(ByteView file, SpriteSheetData& sheet, std::string& error) {
    AnimReader in(file);
    // Parsed into a local sheet, so a failure halfway leaves the caller's untouched.
    SpriteSheetData parsed = readSheet(in);
    if (!in.ok()) {
        error = in.error();
        return false;
    }
    sheet = std::move(parsed);
    return true;
}

bool parseAnimXml(std::string_view text, SpriteSheetData& sheet, std::string& error) {
    assets::XmlDocument document;
    if (!document.load(asBytes(text))) {
        error = "cannot parse XML: " + document.error();
        return false;
    }
    const pugi::xml_node sequence = document.root();
    if (const char* missing = whatIsMissing(sequence)) {
        error = missing;
        return false;
    }

    // The reset waits until the checks have passed, since nothing below reports a failure.
    sheet = {};
    sheet.imageName = sequence.child("img").attribute("name").value();
    sheet.maskName = sequence.child("img").attribute("mask").value();
    readXmlFrames(sequence.child("framelist"), sheet);
    sheet.script = readXmlScript(sequence.child("script"));
    if (sheet.script.empty()) sheet.script = makeDefaultAnimScript(sheet.frames.size());
    return true;
}

std::string makeDefaultAnimScript(std::size_t frameCount) {
    std::string script = "function DoAnim()\n    delay(60);\n    frames{";
    // Frame numbers start at 1 here, unlike the vector's indices: three frames give frames{1,2,3}.
    for (std::size_t number = 1; number <= frameCount; ++number) {
        if (number > 1) script += ',';
        script += std::to_string(number);
    }
    return script + "}\nend\n";
}

}  // namespace kestrel::gfx
