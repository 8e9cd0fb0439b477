/*
 * Writes archives byte by byte into a temporary folder, opens them with TwpSource or AurSource and
 * compares one line of text with the expected one. That text is either the listing with its
 * contents or the error, so good and damaged archives share a table. Most damage is made by
 * cutting or patching a good archive, which ties the offsets in the tables to the layout built
 * just above them.
 */
#include <gtest/gtest.h>

#include "assets/aur_source.h"
#include "assets/name_hash.h"
#include "assets/twp_source.h"
#include "base/byte_writer.h"
#include "support/assets/asset_writers.h"

namespace kestrel::assets {
namespace {

using test::writeAur;
using test::writeTwp;

/// "name=content " for each file in the order of the listing, or the reason why the archive did not open.
std::string describe(const AssetSource* archive, const std::string& error) {
    if (archive == nullptr) return error;
    std::vector<std::string> names;
    archive->list(names);
    std::string text;
    // The value is taken unchecked because a name that the archive lists must also be readable.
    for (const std::string& name : names) text.append(name + '=').append(asText(archive->read(name).value())) += ' ';
    return text;
}

template <typename Open>
std::string describeFile(Open open, const Bytes& bytes) {
    // Declared before the archive and so destroyed after it: a source that reads from the file on
    // demand still finds it while it is described.
    const test::TempFolder folder;
    folder.write("archive", bytes);
    std::string error;
    const auto archive = open(folder.path("archive"), error);
    return describe(archive.get(), error);
}

// Opens the same bytes in both ways and demands the same listing or the same error, so each row of
// a table tests both.
std::string describeTwp(const Bytes& bytes) {
    std::string inMemory = describeFile(TwpSource::openInMemory, bytes);
    EXPECT_EQ(describeFile(TwpSource::openFileBacked, bytes), inMemory);
    return inMemory;
}

std::string describeAur(const Bytes& bytes) {
    return describeFile(AurSource::open, bytes);
}

Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes patched(Bytes bytes, std::size_t offset, std::uint32_t value) {
    // Writes the lowest byte first, as the archives store their numbers: 0x10000001 becomes 01 00
    // 00 10. The call to at() throws if an offset misses the archive.
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

TEST(TwpArchive, ReadsAnyRangeInsideTheFileAndNamesEachDefect) {
    // 18 bytes.
    const auto oneEntry = [](std::uint32_t offset, std::uint32_t size) {
        return ByteWriter().text("TWPK").u32(1).u8(1).text("a").u32(offset).u32(size).data;
    };
    // The count at offset 4 is raised to 2, and an entry with an empty name adds 1 + 4 + 4 bytes,
    // 27 in all. Both ranges point back into the magic "TWPK": offset 1, size 2 is "WP", and
    // offset 0, size 1 is "T".
    const Bytes twoEntries = ByteWriter().bytes(patched(oneEntry(1, 2), 4, 2)).u8(0).u32(0).u32(1).data;
    // A range may end exactly at the end of the file but not begin beyond it, even if empty: 18 +
    // 0 passes, 19 + 0 does not. 2 + 0xFFFFFFFF would wrap to 1 in 32 bits and look valid. The
    // cuts stop one byte short of the header (7), of the first entry (17) and of the second (26).
    // A false count of 0xFFFFFFFF must fail at entry 2, where the bytes run out.
    const std::pair<Bytes, std::string> cases[] = {
        {writeTwp({}), ""},
        {writeTwp({{"a", "one"}, {"A", "two"}, {"a", "three"}}), "a=one A=two a=one "},
        {writeTwp({{std::string(255, 'n'), "x"}}), std::string(255, 'n') + "=x "},
        {twoEntries, "a=WP =T "},
        {oneEntry(18, 0), "a= "},
        {oneEntry(18, 1), "entry 'a' lies outside the archive"},
        {oneEntry(19, 0), "entry 'a' lies outside the archive"},
        {oneEntry(2, 0xFFFFFFFF), "entry 'a' lies outside the archive"},
        {{}, "not a TWPK archive"},
        {cut(twoEntries, 7), "not a TWPK archive"},
        {ByteWriter().text("twpk").u32(0).data, "not a TWPK archive"},
        {cut(twoEntries, 8), "archive directory is truncated at entry 0"},
        {cut(twoEntries, 17), "archive directory is truncated at entry 0"},
        {cut(twoEntries, 26), "archive directory is truncated at entry 1"},
        {patched(twoEntries, 4, 0xFFFFFFFF), "archive directory is truncated at entry 2"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(describeTwp(bytes), expected);
}

TEST(Archives, NameTheFileThatTheyCannotRead) {
    const test::TempFolder folder;
    for (const char* name : {"missing", ""}) {
        std::string error;
        for (const auto open : {TwpSource::openInMemory, TwpSource::openFileBacked}) {
            EXPECT_FALSE(open(folder.path(name), error));
            // Empties the error after each opener, so the next one has to write the message
            // itself.
            EXPECT_EQ(std::exchange(error, ""), "cannot read archive " + folder.utf8(name));
        }
        EXPECT_FALSE(AurSource::open(folder.path(name), error));
        EXPECT_EQ(error, "cannot read AUR file " + folder.utf8(name));
    }
}

// The archive writer shares the function, so these were worked out apart from it, with unbounded integers.
TEST(NameHash, GivesTheKeysOfTheArchives) {
    // The hash takes four bytes at a time and then a tail of up to three, so lengths 0 to 4 cover
    // each kind of ending, and the name of seven bytes has a whole block and the longest tail.
    // Names with bytes of 0x80 and above are there because the key depends on whether a tail byte
    // is widened as signed or unsigned.
    const std::pair<std::string_view, std::uint32_t> cases[] = {
        {"", 0},
        {"a", 0x115EA782},
        {"ab", 0x516B8B44},
        {"abc", 0xD2BE198A},
        {"abcd", 0xDAD8B8DB},
        {"music/Theme.ogg", 0x1E5A2680},
        {"\xE9", 0x69EA06C0},
        {"\xFE\xFF", 0xF4A3B769},
        {"ab\xFF", 0xC25F0954},
        {"caf\xC3\xA9", 0xC909B418},
        {"\x80\x81\x82\x83\x84\x85\x86", 0xA225B4CA},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(superFastHash(name), key) << name;
}

TEST(AurArchive, ReadsAFileLaidOutByHandAndNamesEachDefect) {
    // The header takes 32 bytes, with the key of the symbol table at 8 and the number of entries
    // at 12. Entries of 16 bytes follow at 32 and 48: low and high half of the key, size, offset.
    // The sound is at 64 and the symbol table at 69, 5 and 23 bytes long.
    ByteWriter out;
    out.text("ignored!").u32(0xAB).u32(2).text("also not read...");
    out.u32(0x73EB2170).u32(0).u32(5).u32(64);
    out.u32(0xAB).u32(0).u32(23).u32(69);
    const Bytes good = out.text("OggS!").text("<Key>sfx\\door.ogg</Key>").data;

    // 63 bytes are one too few for 32 + 2 * 16. With 0x10000001 entries the directory size would
    // wrap to 16 in 32 bits and seem to fit; a size of 0xFFFFFFFF at offset 64 would likewise wrap
    // to 63. A sound needs the full mark "OggS", so a size of 3 or a changed first byte leaves the
    // symbol table with nothing to name.
    const std::pair<Bytes, std::string> cases[] = {
        {good, "aurel/aur/sfx/door.ogg=OggS! aurel/audio/door.ogg=OggS! "},
        {cut(good, 31), "AUR file is too small for a header"},
        {patched(good, 12, 0), "AUR directory of 0 entries does not fit the file"},
        {cut(good, 63), "AUR directory of 2 entries does not fit the file"},
        {patched(good, 12, 0x10000001), "AUR directory of 268435457 entries does not fit the file"},
        {patched(good, 12, 0xFFFFFFFF), "AUR directory of 4294967295 entries does not fit the file"},
        {patched(good, 52, 1), "AUR entry 1 has a key above 32 bits"},
        {patched(good, 44, 63), "AUR entry 0 lies outside the file"},
        {patched(good, 40, 0xFFFFFFFF), "AUR entry 0 lies outside the file"},
        {cut(good, good.size() - 1), "AUR entry 1 lies outside the file"},
        {patched(good, 48, 1), "AUR has no symbol-table entry (key 0x000000ab)"},
        {patched(good, 32, 1), "AUR symbol table names none of its Ogg entries"},
        {patched(good, 40, 3), "AUR symbol table names none of its Ogg entries"},
        {patched(good, 64, 0), "AUR symbol table names none of its Ogg entries"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(describeAur(bytes), expected);
}

TEST(AurArchive, TakesNamesExactlyAsTheyStandBetweenTheTags) {
    // Only "a" and "&amp;" get names. The stray closing tag is skipped, the entity is not decoded,
    // " b" keeps its space and so does not match "b", the lower-case tag is no tag, and "d" is
    // never closed. The listing follows the entries, not the order of the symbols.
    const Bytes bytes = writeAur({{"a", "OggS1"}, {"b", "OggS2"}, {"&amp;", "OggS3"}, {"d", "OggS4"}},
                                 "</Key><Key>&amp;</Key><Key> b</Key><key>b</key><Key>a</Key><Key>d");
    EXPECT_EQ(describeAur(bytes),
              "aurel/aur/a=OggS1 aurel/audio/a=OggS1 aurel/aur/&amp;=OggS3 aurel/audio/&amp;=OggS3 ");
}

TEST(AurArchive, OnlyADifferentSoundWithAnAliasGetsASecondBareName) {
    // Both sounds have the bare name "theme.ogg" if case is ignored. No alias is known for it, so
    // the second is reachable only by its full path.
    EXPECT_EQ(describeAur(writeAur({{"a/Theme.ogg", "OggS1"}, {"b/theme.OGG", "OggS2"}})),
              "aurel/aur/a/Theme.ogg=OggS1 aurel/audio/Theme.ogg=OggS1 aurel/aur/b/theme.OGG=OggS2 ");
    // The second file repeats the first one's content and does not use up the alias. The third
    // differs and becomes footsteps_2; the fourth differs too, but there is no further alias for
    // it.
    EXPECT_EQ(describeAur(writeAur({{"a/footsteps.ogg", "OggS1"},
                                    {"b/footsteps.ogg", "OggS1"},
                                    {"c/FOOTSTEPS.ogg", "OggS2"},
                                    {"d/footsteps.ogg", "OggS3"}})),
              "aurel/aur/a/footsteps.ogg=OggS1 aurel/audio/footsteps.ogg=OggS1 aurel/aur/b/footsteps.ogg=OggS1 "
              "aurel/aur/c/FOOTSTEPS.ogg=OggS2 aurel/audio/footsteps_2.ogg=OggS2 aurel/aur/d/footsteps.ogg=OggS3 ");
    EXPECT_TRUE(describeAur(writeAur({{"a/Ce_MapMelodicLayer.ogg", "OggS1"}, {"b/ce_mapmelodiclayer.ogg", "OggS22"}}))
                    .ends_with(" aurel/audio/Ce_MapMELODICLAYER (2).ogg=OggS22 "));
}

}  // namespace
}  // namespace kestrel::assets
