/*
 * Checks how sprite sheets are read from binary and XML text, and how the cache finds, shares and
 * releases them. The parser tests work on bytes or strings in memory and compare the resulting
 * SpriteSheetData, its warnings or the error text. The Sheets tests write files into TestAssets
 * and load them through SpriteSheetCache, which gets its images from a TextureCache. Warnings
 * leave a sheet usable, whereas errors make the parser return false and the cache return null.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "base/byte_writer.h"
#include "gfx/sheet_parsers.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/texture_cache.h"
#include "support/assets/test_assets.h"
#include "support/base/captured_errors.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"

namespace kestrel::test {
namespace {

using gfx::SpriteFrame;
using gfx::SpriteSheetData;
using Texts = std::vector<std::string>;

// Marks a transform value as absent. The tests below rely on any other value, even 0, counting as
// a real one.
constexpr float kUnset = -1e7F;

// A failed parse is recorded with its message but does not stop the test, so the caller still
// compares whatever the sheet holds.
SpriteSheetData parsed(const Bytes& file) {
    SpriteSheetData sheet;
    std::string error;
    EXPECT_TRUE(gfx::parseAnimBinary(file, sheet, error)) << error;
    return sheet;
}

SpriteSheetData parsed(std::string_view xml) {
    SpriteSheetData sheet;
    std::string error;
    EXPECT_TRUE(gfx::parseAnimXml(xml, sheet, error)) << error;
    return sheet;
}

std::string errorOf(ByteView file) {
    SpriteSheetData sheet;
    std::string error;
    EXPECT_FALSE(gfx::parseAnimBinary(file, sheet, error));
    return error;
}

/// Spelt out field by field, so that the parser is not only held against `writeAnm`.
Bytes handWrittenAnm(float headerTransform = kUnset, std::uint32_t pointCount = 1) {
    ByteWriter out;
    out.text("ANIM").u32(1).u32(0).u32(1).text("x").u32(0);
    out.text("IMGN").u32(-3).u32(4).u32(9).u32(9).f32(kUnset).f32(kUnset).f32(kUnset).f32(headerTransform);
    out.u32(3).text("img").u32(4).text("mask").text("FRMS").u32(1);
    out.u32(-1).u32(2).u32(3).u32(4).u32(5).u32(6);
    for (int i = 0; i < 6; ++i) out.f32(kUnset);
    out.u32(0).u32(pointCount).u32(7).u32(-8).u32(4).text("hand");
    return out.data;
}

TEST(BinarySheet, FieldsComeInTheFilesOrder) {
    const SpriteSheetData sheet = parsed(handWrittenAnm());
    EXPECT_EQ(sheet.imageName, "img");
    EXPECT_EQ(sheet.maskName, "mask");
    EXPECT_EQ(sheet.headerValues, (std::array{-3, 4}));
    const SpriteFrame frame{.x = 3, .y = 4, .w = 5, .h = 6, .regx = -1, .regy = 2, .points = {{"hand", 7, -8}}};
    EXPECT_EQ(sheet.frames, std::vector{frame});
    EXPECT_EQ(sheet.warnings, Texts{});
}

TEST(BinarySheet, VariantTwoKeepsAlphaAndTransform) {
    SheetFile file{.frames = frameRow(2, 4, 4), .variant = 2, .headerValues = {5, 6}};
    file.frames[0] = {.alpha = 0.5F, .hasTransform = true, .transform = {1, 2, 3, 4, 5, 6}};
    // One unset value in first place is enough for the whole transform to be dropped, so this
    // frame must come back equal to a default one, without the other five values.
    file.frames[1] = {.hasTransform = true, .transform = {kUnset, 2, 3, 4, 5, 6}};
    const SpriteSheetData sheet = parsed(writeAnm(file));
    EXPECT_EQ(sheet.frames, (std::vector{file.frames[0], SpriteFrame{}}));
    // The 5 and 6 given to the writer do not come back: in this variant the parser leaves the
    // header values at zero.
    EXPECT_EQ(sheet.headerValues, (std::array{0, 0}));
    EXPECT_EQ(sheet.warnings, Texts{});
}

// An empty script differs from a missing one and is kept as it is. The default script lists the
// frames counting from one, so three frames give 1,2,3.
TEST(BinarySheet, GetsTheDefaultScriptOnlyWhenItHasNone) {
    SheetFile file{.frames = frameRow(3, 4, 4)};
    EXPECT_EQ(parsed(writeAnm(file)).script, "function DoAnim()\n    delay(60);\n    frames{1,2,3}\nend\n");
    file.script = "";
    EXPECT_EQ(parsed(writeAnm(file)).script, "");
}

TEST(BinarySheet, WarnsOfWhatItIgnores) {
    // A last header transform value of 0 is not kUnset, so it draws the warning. The byte added
    // after the last point draws the second one, and the sheet still parses.
    Bytes file = handWrittenAnm(0);
    file.push_back('S');
    EXPECT_EQ(parsed(file).warnings, (Texts{"the sheet header carries a real xform, which is not supported",
                                            "trailing bytes after the sheet are ignored"}));
}

TEST(BinarySheet, DamageIsNamed) {
    const auto changed = [](std::size_t offset, std::uint8_t value) {
        Bytes file = handWrittenAnm();
        file.at(offset) = value;
        return file;
    };
    // Offset 15 is the highest byte of the first string's length and 79 that of the frame count,
    // so 0xFF there asks for far more than the file holds. Such a count has no error of its own:
    // the one real frame or point is read, and the next one fails on its first number.
    const std::pair<Bytes, const char*> cases[] = {{changed(0, 'X'), "expected the tag 'ANIM'"},
                                                   {changed(4, 2), "not an ANIM file"},
                                                   {changed(15, 0xFF), "the file ends inside a string"},
                                                   {changed(21, 'X'), "expected the tag 'IMGN'"},
                                                   {changed(72, 'X'), "expected the tag 'FRMS'"},
                                                   {changed(76, 0), "the sheet has no frames"},
                                                   // Frames and points begin with a signed number.
                                                   {changed(79, 0xFF), "the file ends inside an i32"},
                                                   {handWrittenAnm(kUnset, UINT_MAX), "the file ends inside an i32"}};
    for (const auto& [file, error] : cases) EXPECT_EQ(errorOf(file), error);
}

TEST(BinarySheet, EveryCutNamesTheFieldItFallsIn) {
    const Bytes file = handWrittenAnm();
    std::map<std::string, int> cuts;
    // A cut between two fields is charged to the field that would start there: sizes 0 to 3 fall
    // in the first tag, sizes 4 to 7 in the version. The totals therefore add up to the file's 152
    // bytes, and no shorter prefix parses.
    for (std::size_t size = 0; size < file.size(); ++size) ++cuts[errorOf(ByteView(file).first(size))];
    // The file has three tags and 12 bytes of text; of its numbers, 12 are unsigned (the version, the variant, the
    // two skipped header values, the counts and every string's length), 10 signed and 10 transform values.
    EXPECT_EQ(cuts, (std::map<std::string, int>{{"the file ends inside a tag", 12},
                                                {"the file ends inside a string", 12},
                                                {"the file ends inside a u32", 48},
                                                {"the file ends inside an i32", 40},
                                                {"the file ends inside an f32", 40}}));
}

// The third frame element sets only regy, so it keeps regx 5 from the first, and the fourth
// inherits both 5 and 0. Element names are case-sensitive, which is why the capitalised Frame
// yields no frame. A number too large for an int is clamped to INT_MAX. Each kind of warning
// appears once although two frames cause it, and an empty xform is enough to cause it.
TEST(XmlSheet, AnchorsCarryOverAndRectanglesDoNot) {
    const SpriteSheetData sheet = parsed(R"(<sequence><img name="a" mask="b"/><framelist>
        <frame x="1" y="2" w="3" h="4" regx="5" regy="6" xform=""/> <Frame/>
        <frame regy="0" xform=""><anchor/></frame> <frame x="99999999999"><anchor/></frame>
        </framelist></sequence>)");
    EXPECT_EQ(sheet.imageName + sheet.maskName, "ab");
    EXPECT_EQ(sheet.frames,
              (std::vector<SpriteFrame>{{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 5, 0}, {INT_MAX, 0, 0, 0, 5, 0}}));
    EXPECT_EQ(sheet.warnings, (Texts{"frame xform is not supported", "frame anchor is not supported"}));
}

// Unlike in the binary format, an empty script does not count as one here: an empty attribute
// gives way to the element's text, and an element with neither gets the default for the sheet's
// single frame.
TEST(XmlSheet, ScriptIsTheAttributeThenTheTextThenTheDefault) {
    const std::pair<std::string, std::string> cases[] = {{"<script luascript='a()'>b()</script>", "a()"},
                                                         {"<script luascript=''>-- note\nb()</script>", "-- note\nb()"},
                                                         {"<script/>", gfx::makeDefaultAnimScript(1)}};
    for (const auto& [element, script] : cases) {
        EXPECT_EQ(parsed("<sequence><img/><framelist><frame/></framelist>" + element + "</sequence>").script, script);
    }
}

TEST(XmlSheet, DamageIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"<sequence>", "cannot parse XML: "},
        {"<Sequence/>", "does not contain a sequence node"},
        {"<sequence/>", "does not contain an img node"},
        {"<sequence><img/></sequence>", "does not contain a framelist node"},
        {"<sequence><img/><framelist/></sequence>", "does not contain any frames!"}};
    // Only the start of the message is compared, because the XML error goes on with details of the
    // failure.
    for (const auto& [xml, start] : cases) {
        SpriteSheetData sheet;
        std::string error;
        EXPECT_FALSE(gfx::parseAnimXml(xml, sheet, error));
        EXPECT_TRUE(error.starts_with(start)) << error;
    }
}

// Both caches work on the store inside assets, and sheets also uses textures, so the members must
// stay in this order: each is built after what it refers to and destroyed before it.
class Sheets : public testing::Test {
protected:
    static SheetFile sheetOf(std::string image) { return {.image = std::move(image), .frames = frameRow(2, 1, 1)}; }

    TestAssets assets{{"boat.png", solidPng(2, 1)}, {"anims/boat.png", solidPng(2, 1)}, {"other.png", solidPng(2, 1)}};
    gfx::TextureCache textures{assets.store(), nullptr};
    gfx::SpriteSheetCache sheets{assets.store(), textures};
};

TEST_F(Sheets, XmlHidesAnmAndOtherFilesAreSilentlyNoSheets) {
    assets.write("Walk.ANM", writeAnm(sheetOf("boat")));
    EXPECT_EQ(sheets.loadSheet("walk")->path, "Walk.ANM");
    assets.write("walk.xml", writeAnimXml(sheetOf("boat")));
    // The first load does not tie the name to its file: no purge comes between, yet the XML file
    // written since is found. Names also match without regard to case, as walk finds Walk.ANM.
    EXPECT_EQ(sheets.loadSheet("walk")->path, "walk.xml");
    const auto loadOthers = [&] {
        for (const char* name : {"", "none", "boat.png"}) EXPECT_FALSE(sheets.loadSheet(name)) << name;
    };
    EXPECT_EQ(errorsOf(loadOthers), "");
}

// With its extension, an image name is tried beside the sheet first, so boat.png means
// anims/boat.png, and other.png, which is not there, comes from the root. Without the extension,
// boat goes straight to the root. Mask names follow the first rule too.
TEST_F(Sheets, AnImageBesideTheSheetCountsOnlyUnderItsFullName) {
    assets.write("anims/walk.anm", writeAnm(sheetOf("boat.png")));
    const auto plain = sheets.loadSheet("anims/walk");
    EXPECT_EQ(plain->image->path, "anims/boat.png");
    // Another spelling of the path must yield the very same object, not an equal copy.
    EXPECT_EQ(sheets.loadSheet("ANIMS/walk.anm"), plain);
    EXPECT_EQ(sheets.loadSheet("anims/walk", "boat")->image->path, "boat.png");
    EXPECT_EQ(sheets.loadSheet("anims/walk", "other.png")->image->path, "other.png");
    EXPECT_EQ(sheets.loadSheet("anims/walk", "", "boat.png")->image->maskPath, "anims/boat.png");
}

TEST_F(Sheets, EachComplaintIsMadeOnce) {
    SheetFile turned = sheetOf("boat");
    turned.frames[1].hasTransform = true;
    assets.write("turned.anm", writeAnm(turned));
    assets.write("cut.anm", "AN");
    assets.write("blind.anm", writeAnm(sheetOf("none")));
    const auto loadAll = [&] {
        EXPECT_TRUE(sheets.loadSheet("turned"));
        EXPECT_FALSE(sheets.loadSheet("cut"));
        EXPECT_FALSE(sheets.loadSheet("blind"));
        sheets.purgeUnused();
    };
    EXPECT_EQ(errorsOf(loadAll),
              "[sheet] 'turned.anm': frame 1 carries a real xform, which is not supported\n"
              "[sheet] 'cut.anm': the file ends inside a tag\n"
              "[gfx] texture 'none' not found\n[sheet] 'blind.anm': image 'none' could not be loaded\n");
    // The sheet cache remembers its complaints even across a purge. The texture message returns
    // because the blind sheet is tried again and the texture cache reports each failed lookup
    // itself.
    EXPECT_EQ(errorsOf(loadAll), "[gfx] texture 'none' not found\n");
}

TEST_F(Sheets, StayCachedWhileHeld) {
    assets.write("walk.anm", writeAnm(sheetOf("boat")));
    auto held = sheets.loadSheet("walk");
    // A weak pointer watches the image without keeping it alive, which a shared one would do.
    const std::weak_ptr<gfx::Texture> image = held->image;
    sheets.purgeUnused();
    EXPECT_EQ(sheets.loadSheet("walk"), held);
    held.reset();
    // The sheet owns a reference to its image, so sheets must be purged before textures; the other
    // way round, the texture would still be in use when its cache is purged.
    sheets.purgeUnused();
    textures.purgeUnused();
    EXPECT_TRUE(image.expired());
}

}  // namespace
}  // namespace kestrel::test
