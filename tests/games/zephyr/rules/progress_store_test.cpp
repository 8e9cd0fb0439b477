/*
 * Stores a player's progress as key=value lines in a text file and protects that file when it
 * cannot be read whole. Changes stay in memory and mark the store dirty until save writes them.
 * Loading replaces the entries and reports how much was read; a damaged file is first copied
 * aside, and until a copy exists, save leaves the original alone. The tests write files by hand,
 * load them, and compare the result code, the entries, and the files left on disk. Paths are
 * relative to a temporary folder that holds one player, Ann.
 */
#include "games/zephyr/rules/progress_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sdk/user/user_store.h"
#include "support/base/temp_folder.h"

namespace kestrel::test {
namespace {

using namespace std::string_literals;

using games::zephyr::ProgressLoad;
using games::zephyr::ProgressStore;

class Progress : public testing::Test {
protected:
    Progress() : users(std::make_shared<sdk::UserStore>(folder.utf8())) {
        users->createUser("Ann");
        store.setUserStore(users);
    }

    std::string file() const { return "profiles/" + users->userId(0) + "/zephyr-progress.txt"; }

    // The folder is declared before the user store because the constructor builds the store on the
    // folder's path.
    TempFolder folder;
    std::shared_ptr<sdk::UserStore> users;
    ProgressStore store;
};

TEST_F(Progress, KeepsAwkwardValuesAcrossASaveAndALoad) {
    const std::string value = "a=b%c\rd\ne";
    store.setString("key", value);
    store.setString("level.1", "2,1500");
    ASSERT_TRUE(store.save());
    // Percent signs and line ends are escaped, but an equals sign in a value stays bare, since a
    // line is split at its first one. Entries are written in key order.
    EXPECT_EQ(folder.read(file()), "zephyr-progress 1\nkey=a=b%25c%0Dd%0Ae\nlevel.1=2,1500\n");
    store.setString("key", "changed");
    EXPECT_EQ(store.load(), ProgressLoad::kLoaded);
    EXPECT_EQ(store.getString("key", ""), value);
    // Reading stops at the comma, which gives the status part of a level's record.
    EXPECT_EQ(store.getInt("level.1", 9), 2);
}

TEST_F(Progress, RefusesBadKeysAndWritesOnlyRealChanges) {
    store.setString("a=b", "1");
    store.setString("", "1");
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(store.isDirty());
    store.setInt("n", -12);
    ASSERT_TRUE(store.save());
    // The marker is put in behind the store's back. It survives only if the save below writes
    // nothing, because setting n to the value it already has is no change.
    folder.write(file(), "zephyr-progress 1\nn=-12\nmarker=1\n");
    store.setInt("n", -12);
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(store.save());
    EXPECT_EQ(folder.read(file()), "zephyr-progress 1\nn=-12\nmarker=1\n");
}

TEST_F(Progress, ReadsNumbersAsTheCLibraryDoes) {
    folder.write(file(),
                 "zephyr-progress 1\r\nempty=\r\nbig=99999999999\r\n"
                 "word=abc\r\nreal= 2.5e3x\r\nlevel.3=1,1500\r\n");
    ASSERT_EQ(store.load(), ProgressLoad::kLoaded);
    EXPECT_EQ(store.entries().size(), 5u);
    // An empty value or a word gives the fallback, a number too large stops at the integer's
    // limit, and spaces before or text after a number are ignored.
    EXPECT_EQ(store.getInt("empty", 7), 7);
    EXPECT_EQ(store.getDouble("empty", 7), 7);
    EXPECT_EQ(store.getInt("big", 0), 2147483647);
    EXPECT_EQ(store.getInt("word", 4), 4);
    EXPECT_EQ(store.getDouble("real", 0), 2500);
    EXPECT_EQ(store.getInt("level.3", 0), 1);
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
}

// Such a key would go back to the file with its '=' bare, and come in again as another key with another value.
TEST_F(Progress, LeaveOutAKeyThatHoldsAnEscapedEquals) {
    // %3D in a key decodes to an equals sign, so that line is dropped; in the note's value it is
    // harmless and is written back bare.
    folder.write(file(), "zephyr-progress 1\nvalue.coins%3Dx=99\nvalue.coins=5\nnote=a%3Db\n");
    ASSERT_EQ(store.load(), ProgressLoad::kPartlyReadKept) << "the store never writes such a key";
    store.setString("other", "1");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(folder.read(file()), "zephyr-progress 1\nnote=a=b\nother=1\nvalue.coins=5\n");
    EXPECT_EQ(store.load(), ProgressLoad::kLoaded);
    EXPECT_EQ(store.getInt("value.coins", 0), 5);
}

TEST_F(Progress, KeepsADamagedFileAsideAndStartsEmpty) {
    for (const std::string text : {"zephyr-progress 2\nx=1\n", ""}) {
        folder.write(file(), text);
        EXPECT_EQ(store.load(), ProgressLoad::kDamagedKept);
        EXPECT_TRUE(store.entries().empty());
        // The second text differs from the first copy, so it is kept under another name, which
        // keptCopy gives.
        EXPECT_EQ(folder.read(store.keptCopy()), text);
    }
    store.setString("x", "2");
    EXPECT_TRUE(store.save());
    EXPECT_EQ(folder.read(file()), "zephyr-progress 1\nx=2\n");
}

// The store ends each line with a line feed and writes each entry with its '=' and escaped controls.
TEST_F(Progress, KeepsWhatADamagedFileHoldsAndTheFileAside) {
    // A last line without a line feed is dropped even when it looks whole, since 12 may be the
    // start of a longer number. Lines without an equals sign, with an empty key or with a raw
    // control character are dropped too, and reading goes on after them.
    const std::pair<std::string, std::string> cases[] = {
        {"zephyr-progress 1\nlevel.1=2,1500\nvalue.cash=12", "level.1=2,1500"},
        {"zephyr-progress 1\nlevel.1=2,1500\nvalue.cash=", "level.1=2,1500"},
        {"zephyr-progress 1\nlevel.1=2,1500\nvalu", "level.1=2,1500"},
        {"zephyr-progress 1", ""},
        {"zephyr-progress 1\nlevel.1=2,1500\nvalue.cash 12\nx=1\n", "level.1=2,1500 x=1"},
        {"zephyr-progress 1\r\n=skipped\r\nx=1\r\n", "x=1"},
        {"zephyr-progress 1\nlevel.1=2,15\0"
         "00\nx=1\n"s,
         "x=1"},
        {"zephyr-progress 1\nlevel.1=2,1500\tx=1\n", ""},
    };
    for (const auto& [text, kept] : cases) {
        folder.write(file(), text);
        // Without this, the previous case's copy would still hold the name and the new one would
        // get a numbered name.
        std::filesystem::remove(folder.path(file() + ".bad"));
        EXPECT_EQ(store.load(), ProgressLoad::kPartlyReadKept) << text;
        std::string entries;
        for (const auto& [key, value] : store.entries()) entries += (entries.empty() ? "" : " ") + key + '=' + value;
        EXPECT_EQ(entries, kept) << text;
        EXPECT_EQ(folder.read(file() + ".bad"), text);
    }
    store.setString("y", "2");
    EXPECT_TRUE(store.save());
    EXPECT_EQ(folder.read(file()), "zephyr-progress 1\ny=2\n");
    EXPECT_EQ(store.load(), ProgressLoad::kLoaded);
}

// Some editors begin a file with a byte-order mark, and a hand may add blank lines: neither is damage.
TEST_F(Progress, ReadsAHandEditedFileWhole) {
    // A line of two spaces counts as blank too, and because the text ends with a line feed, its
    // last entry is complete.
    folder.write(file(), "\xEF\xBB\xBFzephyr-progress 1\r\n\r\nlevel.1=2,1500\r\n  \r\n\nvalue.cash=12\r\n\r\n");
    EXPECT_EQ(store.load(), ProgressLoad::kLoaded);
    EXPECT_EQ(store.entries(), (ProgressStore::Entries{{"level.1", "2,1500"}, {"value.cash", "12"}}));
    EXPECT_FALSE(std::filesystem::exists(folder.path(file() + ".bad")));
}

TEST_F(Progress, ASecondDamageKeepsTheFirstCopy) {
    // A new kind of damage gets the next free number. The third text equals the copy made second,
    // so that copy is used again and no .3.bad appears.
    const std::tuple<std::string, ProgressLoad, std::string> damages[] = {
        {"zephyr-progress 2\n", ProgressLoad::kDamagedKept, ".bad"},
        {"zephyr-progress 1\nx=1\ny", ProgressLoad::kPartlyReadKept, ".2.bad"},
        {"zephyr-progress 1\nx=1\ny", ProgressLoad::kPartlyReadKept, ".2.bad"},
    };
    for (const auto& [text, result, copy] : damages) {
        folder.write(file(), text);
        EXPECT_EQ(store.load(), result) << text;
        EXPECT_EQ(store.keptCopy(), file() + copy) << text;
        EXPECT_EQ(folder.read(file() + copy), text);
    }
    EXPECT_EQ(folder.read(file() + ".bad"), std::get<0>(damages[0]));
    EXPECT_FALSE(std::filesystem::exists(folder.path(file() + ".3.bad")));
}

TEST_F(Progress, NeverWritesOverAFileThatItCouldNotRead) {
    // A folder in the file's place reads as nothing, yet is there.
    std::filesystem::create_directories(folder.path(file()));
    EXPECT_EQ(store.load(), ProgressLoad::kUnreadable);
    store.setString("x", "1");
    // Success here means that nothing had to be written: the store holds back from the path it
    // could not read, and x lives on in memory.
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path(file())));
    EXPECT_EQ(store.getString("x", ""), "1");
}

TEST_F(Progress, HoldsADamagedFileWhoseCopyFails) {
    const std::tuple<std::string, ProgressLoad, std::size_t> cases[] = {
        {"garbage", ProgressLoad::kDamagedNotKept, 0},
        {"zephyr-progress 1\nx=1\ny=", ProgressLoad::kPartlyReadNotKept, 1}};
    // An earlier copy is kept, and the next name cannot be written.
    std::filesystem::create_directories(folder.path(file() + ".bad/inside"));
    // A folder under the temporary name stops the copy from being written, as the copy goes
    // through that name first.
    std::filesystem::create_directories(folder.path(file() + ".2.bad.tmp"));
    for (const auto& [text, result, entries] : cases) {
        folder.write(file(), text);
        EXPECT_EQ(store.load(), result);
        // The readable entry x is still handed over, and z from the round before is gone because
        // loading starts afresh.
        EXPECT_EQ(store.entries().size(), entries);
        store.setString("z", "1");
        // save reports success but leaves the damaged file as it is, since that is the one copy of
        // its text.
        EXPECT_TRUE(store.save());
        EXPECT_EQ(folder.read(file()), text);
    }
}

TEST_F(Progress, FailsAWriteAndTriesAgain) {
    store.setString("x", "1");
    // A folder with something in it cannot be replaced by a file. Nothing was loaded, so the store
    // does attempt this write, fails, and stays dirty for the next try.
    std::filesystem::create_directories(folder.path(file() + "/blocked"));
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.isDirty());
    std::filesystem::remove_all(folder.path(file()));
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.isDirty());
}

TEST(ProgressWithoutPlayer, StaysInMemory) {
    TempFolder folder;
    ProgressStore store;
    store.setUserStore(std::make_shared<sdk::UserStore>(folder.utf8()));
    store.setString("x", "1");
    EXPECT_EQ(store.filePath(), "");
    // Without a player there is no path to write to, so saving succeeds, clears the dirty mark and
    // creates no folder.
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(std::filesystem::exists(folder.path("profiles")));
}

}  // namespace
}  // namespace kestrel::test
