/*
 * Checks the search for a font stored inside a game's executable, and the measuring of a font's
 * length that tells where it ends. Each test lays out a small folder tree with made-up executables
 * and passes the data folder's path; the search looks in places around that folder, not in it.
 */
#include "games/zephyr/embedded_font.h"

#include <gtest/gtest.h>

#include "gfx/text/font.h"
#include "support/base/temp_folder.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

using games::zephyr::findEmbeddedFont;

/// A stand-in executable: `before`, the font cut to `fontBytes` (all of it by default), then `after`.
Bytes executable(std::string_view before, std::size_t fontBytes = SIZE_MAX, std::string_view after = "") {
    const Bytes font = blockFontFile();
    Bytes bytes = toBytes(before);
    // The cap lets the default SIZE_MAX stand for the whole font without running past its end.
    bytes.insert(bytes.end(), font.begin(), font.begin() + std::min(fontBytes, font.size()));
    bytes.insert(bytes.end(), after.begin(), after.end());
    return bytes;
}

TEST(EmbeddedFont, IsFoundPastStrayMagicInAnExecutableBesideTheData) {
    TempFolder folder;
    folder.write("data/values.xml", "");
    folder.write("readme.txt", executable("MVC4"));
    folder.write("other.Exe", executable("MVC4"));
    // ".txt" and the mixed-case ".Exe" are passed over, though both files hold a complete font;
    // ".exe" and ".EXE" are accepted in these tests.
    EXPECT_EQ(findEmbeddedFont(folder.utf8("data")), nullptr) << "neither name counts";
    // The marks before the font match its first bytes but start no valid font, so the search has
    // to go on after a failed match.
    folder.write("game.exe", executable("header MVC4 MVC4\x01\x00 more", SIZE_MAX, "trailer"));
    const auto font = findEmbeddedFont(folder.utf8("data"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "__EMBEDDED");
    EXPECT_GE(font->glyphIndex('A'), 0);
}

TEST(EmbeddedFont, EndsWithTheFileAndNotBefore) {
    TempFolder folder;
    folder.write("data/a", "");
    folder.write("GAME.EXE", executable("xx"));
    EXPECT_NE(findEmbeddedFont(folder.utf8("data")), nullptr) << "the font runs to the file's end";
    // One byte short: a font cut off by the end of the file is refused, not loaded in part.
    folder.write("GAME.EXE", executable("xx", blockFontFile().size() - 1));
    EXPECT_EQ(findEmbeddedFont(folder.utf8("data")), nullptr);
}

TEST(EmbeddedFont, TakesEveryFileOfABundlesProgramFolder) {
    TempFolder folder;
    folder.write("Contents/Resources/assets/a", "");
    // In a bundle the program has no suffix, so its folder decides instead of the name.
    folder.write("Contents/MacOS/Game", executable(""));
    EXPECT_NE(findEmbeddedFont(folder.utf8("Contents/Resources/assets")), nullptr);
}

TEST(EmbeddedFont, IsNoneWithoutCandidates) {
    TempFolder folder;
    EXPECT_EQ(findEmbeddedFont(folder.utf8("missing/data")), nullptr);
}

TEST(FontMeasure, CoversTheWholeFontAndNoMore) {
    const Bytes font = blockFontFile();
    Bytes padded = font;
    // The length must come from the font's own data, since the 100 extra bytes do not count.
    padded.resize(font.size() + 100, 0xAB);
    EXPECT_EQ(gfx::text::measureFont(padded), font.size());
    std::string error;
    // Zero means failure, and the reason goes to the optional second argument.
    EXPECT_EQ(gfx::text::measureFont(toBytes("MVC4\xFF\xFF"), &error), 0u);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kestrel::test
