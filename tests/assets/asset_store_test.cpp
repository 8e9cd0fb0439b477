/*
 * Mounts trees of loose files and archives and checks which file a path reaches, under which
 * spelling, and what happens when files change or are damaged. A path is first normalised into a
 * key; loose files then come before the packed archive, and that before the sound archives. Paths
 * that begin with "user:" or "::" go to the user folder or the host instead. Most tests build
 * their tree with TestAssets, whose store() gives the mounted result.
 */
#include "assets/asset_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "assets/asset_path.h"
#include "support/assets/asset_writers.h"
#include "support/base/captured_errors.h"
#include "support/base/working_folder.h"

namespace kestrel::assets {
namespace {

using Names = std::vector<std::string>;
using test::TestAssets;
using test::writeAur;
using test::writeTwp;

TEST(AssetPaths, AreNormalisedOrRefused) {
    // An empty result means refused. Only ASCII letters are lowered, so É stays. A part that is
    // exactly ".." is refused, while "..." and "..y" are ordinary names. Host paths after "::"
    // keep their "..", and "user:" is recognised even behind "/" or "./", so its rules hold there
    // as well.
    const std::pair<std::string, std::string> cases[] = {
        {"Data\\UI\\Button.PNG", "data/ui/button.png"},
        {"/data//ui/./É.png/", "data/ui/É.png"},
        {".../.x/..y", ".../.x/..y"},
        {"data/../x.png", ""},
        {"/", ""},
        {"::", "::"},
        {"::C:\\Temp/../X.png", "::c:/temp/../x.png"},
        {"USER:", "user:"},
        {"User:/Saves\\A", "user:saves/a"},
        {"/user:a", "user:a"},
        {"user:../prefs.txt", ""},
        {"/user:../x", ""},
        {"./user:..\\x", ""},
        {"/user:/etc/x", ""},
        {"user:c:/x", ""},
    };
    for (const auto& [path, normalized] : cases) EXPECT_EQ(normalizePath(path), normalized) << path;
}

/// Every kind of source, each with a file that a source before it hides.
class MixedTree : public testing::Test {
protected:
    // The clashes are deliberate. Scripts/Main.lua is loose and packed, a.lua is twice in one
    // archive, and bell.ogg is both packed and a sound. C.AUR comes before a.aur, as upper case
    // sorts first, so its Door.ogg takes the bare name. The file that ends in .bak must not be
    // mounted at all.
    TestAssets files{
        {"Scripts/Main.lua", "loose"},
        {"Scripts/sub/deep.XML", "deep"},
        {"Scripts.xml", ""},
        {".svn/entries", "hidden"},
        {"assets.twp", writeTwp({{"scripts\\main.LUA", "packed"},
                                 {"Scripts\\A.lua", "first"},
                                 {"scripts/a.lua", "second"},
                                 {"../escape.txt", "invalid"},
                                 {"aurel/audio/bell.ogg", "packed bell"},
                                 {"levels/Level01.xml", "level"}})},
        {"aurel/a.aur", writeAur({{"door.ogg", "OggS a"}, {"wind.ogg", "OggS wind"}})},
        {"aurel/C.AUR", writeAur({{"sfx\\Door.ogg", "OggS C"},
                                  {"bell.ogg", "OggS bell"},
                                  {"wood/footsteps.ogg", "OggS wood"},
                                  {"sand/footsteps.ogg", "OggS sand"}})},
        {"aurel/x.aur.bak", writeAur({{"backup.ogg", "OggS"}})},
    };
    // Must stay below the files, because members are initialised in the order of their
    // declaration.
    const AssetStore& store = files.store();

    struct Case {
        const char* path;
        const char* name;
        const char* content;
    };
    // The name is the spelling that the winning source uses, whatever the request looked like. An
    // empty content, as in Scripts.xml, is still a file that exists. The last row is a host path
    // that falls back to the mounted files because its first folder is "assets".
    static constexpr Case kCases[] = {
        {"/scripts//./MAIN.lua/", "Scripts/Main.lua", "loose"},
        {"scripts.xml", "Scripts.xml", ""},
        {"scripts/a.lua", "Scripts\\A.lua", "first"},
        {"aurel/audio/bell.ogg", "aurel/audio/bell.ogg", "packed bell"},
        {"aurel/aur/bell.ogg", "aurel/aur/bell.ogg", "OggS bell"},
        {"AUREL\\Audio\\DOOR.OGG", "aurel/audio/Door.ogg", "OggS C"},
        {"aurel/aur/door.ogg", "aurel/aur/door.ogg", "OggS a"},
        {"aurel/audio/wind.ogg", "aurel/audio/wind.ogg", "OggS wind"},
        {"aurel/audio/footsteps.ogg", "aurel/audio/footsteps.ogg", "OggS wood"},
        {"aurel/audio/footsteps_2.ogg", "aurel/audio/footsteps_2.ogg", "OggS sand"},
        {"::Assets\\levels/level01.xml", "levels/Level01.xml", "level"},
    };
};

TEST_F(MixedTree, TheFirstSourceOfAPathWinsInAnySpelling) {
    EXPECT_EQ(store.errorText(), "");
    for (const auto& [path, name, content] : kCases) {
        EXPECT_EQ(store.resolve(path), name) << path;
        EXPECT_EQ(store.readText(path), content) << path;
    }
    // None of these is a file: they are empty, a folder, hidden, refused for "..", not mounted, or
    // special paths that do not lead to the mounted files. "::scripts.xml" fails for want of the
    // "assets" folder in front.
    for (const char* path : {"", "scripts", ".svn/entries", "../escape.txt", "escape.txt", "scripts/../scripts.xml",
                             "aurel/audio/backup.ogg", "::scripts.xml", "user:scripts.xml"}) {
        EXPECT_FALSE(store.exists(path)) << path;
        EXPECT_FALSE(store.read(path)) << path;
    }
}

TEST_F(MixedTree, ListsInKeyOrderWithTheSourcesSpellings) {
    // Only direct children are listed, so sub/deep.XML is left out, and a file present in two
    // sources appears once.
    EXPECT_EQ(store.listFolder("SCRIPTS\\"), (Names{"Scripts\\A.lua", "Scripts/Main.lua"}));
    EXPECT_EQ(store.listFolder("/"), Names());
    // The order is that of the lower-case keys: "levels" comes before "scripts", and "scripts.xml"
    // before "scripts/" because '.' sorts before '/'.
    EXPECT_EQ(store.listBySuffix(".Xml"), (Names{"levels/Level01.xml", "Scripts.xml", "Scripts/sub/deep.XML"}));
    EXPECT_EQ(store.listBySuffix("").size(), store.fileCount());
}

TEST_F(MixedTree, TwoThreadsReadAtOnce) {
    // Both threads add to it, so it has to be atomic. The check waits for the join, when all 2 *
    // 50 * 11 reads are done.
    std::atomic<int> wrong = 0;
    const auto readAll = [&] {
        for (int round = 0; round < 50; ++round) {
            for (const Case& file : kCases) wrong += store.readText(file.path) != file.content;
        }
    };
    std::thread other(readAll);
    readAll();
    other.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(MixedTree, OnlyTheArchiveOfAFullMountOutlivesItsFile) {
    const AssetStore probe(files.tree().utf8(), "", MountMode::Probe);
    EXPECT_EQ(probe.readText("scripts/a.lua"), "first");
    // Both stores are already mounted, so their indexes still list the files that go away here.
    for (const char* name : {"assets.twp", "Scripts/Main.lua", "aurel/a.aur"}) remove(files.tree().path(name));

    // The full mount holds the packed archive in memory, while the probe goes back to the file.
    // Loose files and sounds are read from disk by the full mount too.
    EXPECT_EQ(store.readText("scripts/a.lua"), "first");
    EXPECT_FALSE(probe.read("scripts/a.lua"));
    // The packed copy does not step in for the lost loose file: the winner of a path is settled
    // when the store is mounted.
    EXPECT_FALSE(store.read("scripts/main.lua"));
    EXPECT_FALSE(store.read("aurel/audio/wind.ogg"));
}

TEST(AssetStore, TriesTheBareNameAndThenEachExtension) {
    TestAssets files{{"a", ""}, {"a.png", ""}, {"B.jpg", ""}, {"b.png", ""}, {"c.jpg", ""}};
    const Names extensions{".png", ".jpg"};
    EXPECT_EQ(files.store().resolveWithExtensions("a", extensions), "a");
    // The order of the extensions decides, not that of the files: B.jpg exists as well, but ".png"
    // is tried first.
    EXPECT_EQ(files.store().resolveWithExtensions("b", extensions), "b.png");
    EXPECT_EQ(files.store().resolveWithExtensions("C", extensions), "c.jpg");
    EXPECT_FALSE(files.store().resolveWithExtensions("d", extensions));
}

TEST(AssetStore, AProbeSeesTwoLevelsOfFourFoldersAndNoSounds) {
    const TestAssets files{{"top", ""},       {"Data/x", ""},      {"data2/x", ""},
                           {"ui/y", ""},      {"ui/sub/z", ""},    {"other/z", ""},
                           {"scripts/s", ""}, {"community/c", ""}, {"aurel/a.aur", writeAur({{"a.ogg", "OggS"}})}};
    const AssetStore probe(files.tree().utf8(), "", MountMode::Probe);
    // Missing are data2 and other, which are not among the four folders, ui/sub/z, which lies too
    // deep, and the sounds of a.aur.
    EXPECT_EQ(probe.listBySuffix(""), (Names{"community/c", "Data/x", "scripts/s", "top", "ui/y"}));
}

TEST(AssetStore, LooseSoundsSwitchTheSoundArchivesOff) {
    TestAssets files{{"Aurel/a.aur", writeAur({{"a.ogg", "OggS"}})}};
    EXPECT_TRUE(files.store().exists("aurel/audio/a.ogg"));
    // One loose sound is enough, even under another name: a.ogg vanishes although b.ogg does not
    // replace it.
    files.write("Aurel/Audio/b.ogg", "OggS");
    EXPECT_FALSE(files.store().exists("aurel/audio/a.ogg"));
}

TEST(AssetStore, OfNamesThatDifferOnlyInCaseTheLowestWins) {
    TestAssets files{{"ui/b", "lower"}};
    if (files.tree().has("UI")) GTEST_SKIP() << "the file system ignores case";
    // Each file contains its own name, so the text that is read tells which one won. In byte order
    // "UI/B" comes before "UI/b", "Ui/b", "uI/B" and "ui/b".
    for (const char* name : {"Ui/b", "UI/b", "UI/B", "uI/B"}) files.write(name, name);
    EXPECT_EQ(files.store().readText("ui/b"), "UI/B");
}

TEST(AssetStore, FollowsLinksToFilesButNotToFolders) {
    TestAssets files{{"data/a", "text"}};
    std::error_code error;
    // The link leads back to the root, so a mount that followed it would find the same tree inside
    // itself again and again.
    create_directory_symlink(files.tree().path(), files.tree().path("data/loop"), error);
    if (error) GTEST_SKIP() << "no symbolic links here";
    create_symlink(files.tree().path("data/a"), files.tree().path("b"));
    // A link without a target must be left out, as it leads to no file.
    create_symlink(files.tree().path("nowhere"), files.tree().path("c"));
    EXPECT_EQ(files.store().listBySuffix(""), (Names{"b", "data/a"}));
}

TEST(AssetStore, MountsWhatItCanBesideDamagedArchives) {
    TestAssets files{
        {"loose", ""}, {"assets.twp", "TWP"}, {"aurel/a.aur", "short"}, {"aurel/b.aur", writeAur({{"b.ogg", "OggS"}})}};
    // The damaged sound archive is reported as a warning while mounting, but the damaged
    // assets.twp goes into errorText(). Neither keeps the loose file or the intact b.aur from
    // being mounted.
    const std::string warnings = test::errorsOf([&] { files.store(); });
    EXPECT_EQ(warnings, "warning: ignoring AUR a.aur: AUR file is too small for a header\n");
    EXPECT_EQ(files.store().errorText(), "assets.twp: not a TWPK archive");
    EXPECT_TRUE(files.store().exists("loose"));
    EXPECT_TRUE(files.store().exists("aurel/audio/b.ogg"));
}

TEST(AssetStore, WithoutARootOnlyTheSpecialPathsRead) {
    const test::TempFolder folder;
    folder.write("file", "text");
    // A file given as the root cannot be mounted. The second argument is the user folder, which
    // works without a root.
    const AssetStore store(folder.utf8("file"), folder.utf8());
    EXPECT_EQ(store.errorText(), "assets directory '" + folder.utf8("file") + "' does not exist or is not a directory");
    EXPECT_EQ(store.fileCount(), 0u);
    EXPECT_EQ(store.readText("user:file"), "text");
}

TEST(AssetStore, UserPathsStayInsideTheUserFolder) {
    const test::TempFolder folder;
    folder.write("secret", "outside");
    folder.write("user/notes/day.txt", "inside");
    // The working folder is the user folder here, so a store that took a "user:" path as relative
    // to it would find the file before setUserFolder is called.
    const test::WorkingFolder inside(folder.path("user"));
    AssetStore store(folder.utf8("user/notes"));
    EXPECT_FALSE(store.exists("user:notes/day.txt"));

    store.setUserFolder(folder.utf8("user"));
    EXPECT_EQ(store.resolve("USER:Notes\\Day.txt"), "user:notes/day.txt");
    EXPECT_EQ(store.readText("USER:Notes\\Day.txt"), "inside");
    const std::string secret = folder.utf8("secret");
    // A bare prefix and a folder are no files. The others try to leave the folder by "..", by
    // parts of dots and spaces, which some file systems shorten, or by an absolute path after the
    // prefix.
    for (const std::string& path :
         Names{"user:", "user:notes", "user:../secret", "/user:../secret", "\\user:..\\secret", "user:.. /secret",
               "user:.../secret", "user:" + secret, "/user:" + secret}) {
        EXPECT_FALSE(store.exists(path)) << path;
        EXPECT_FALSE(store.read(path)) << path;
    }
}

TEST(AssetStore, HostPathsAreTriedAsWrittenThenInLowerCaseThenMounted) {
    TestAssets files{{"a.txt", "mounted a"}, {"b.txt", "mounted b"}};
    const test::TempFolder host;
    host.write("Sub/Mixed.txt", "mixed");
    host.write("assets/a.txt", "host a");
    const test::WorkingFolder inside(host.path());
    const AssetStore& store = files.store();

    EXPECT_EQ(store.readText("::" + host.utf8("Sub/Mixed.txt")), "mixed");
    // Backslashes become slashes, but case and ".." are kept, since the host is asked for the path
    // as written.
    EXPECT_EQ(store.resolve("::Sub\\..\\Sub\\Mixed.txt"), "::Sub/../Sub/Mixed.txt");
    // Nothing matches as written on a file system that heeds case; the lower-case path then finds
    // the host's file, which comes before the mounted a.txt.
    EXPECT_EQ(store.readText("::ASSETS/A.txt"), "host a");
    // The host has no such file, so "assets/" is dropped and the mounted b.txt is read.
    EXPECT_EQ(store.readText("::assets/b.txt"), "mounted b");
    for (const char* path : {"::", "::Sub", "::assets", "::assets/c.txt"}) EXPECT_FALSE(store.exists(path)) << path;
}

}  // namespace
}  // namespace kestrel::assets
