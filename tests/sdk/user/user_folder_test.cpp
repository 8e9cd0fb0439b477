/*
 * Runs the user store against real files in a temporary folder and compares three things: the
 * files left behind, the errors logged and what a newly opened store reads back. Many tests write
 * files by hand, in a whole or damaged state, open a store on them, change something and open
 * another store, which stands for a restart. users.txt maps each player's folder id to a name, and
 * the saves and preferences lie under profiles/ by id. Much therefore turns on an id leading to
 * its own player's folder, and on a file that was not understood being kept as a copy before it is
 * replaced.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "base/paths.h"
#include "sdk/user/user_store.h"
#include "support/base/captured_errors.h"
#include "support/base/temp_folder.h"

namespace kestrel::sdk {
namespace {

using namespace std::string_literals;
using test::errorsOf;
using Files = std::map<std::string, std::string>;

// The number is the version of the format: tests that put 2 here expect the file to be refused.
constexpr char kUsersHeader[] = "kestrel3-users 1\n";

// GoogleTest builds a new fixture for each test, so each one begins with its own empty folder.
// Loops that try several cases have to clear it themselves.
class UserFolder : public testing::Test {
protected:
    // Each call reads the disk anew and shares no memory with stores opened earlier.
    UserStore open() const { return UserStore(folder.utf8()); }

    void writeUsers(const std::string& lines) const { folder.write("users.txt", kUsersHeader + lines); }

    /// A folder in the place of the temporary file stops a write for every user, root included.
    void blockWrites(const std::string& name) const { create_directories(folder.path(name + ".tmp")); }

    // Maps the path of each regular file, relative and with forward slashes, to its bytes. Empty
    // folders do not appear, so a test that cares about one has to ask for it with `has`.
    Files files() const {
        Files found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            const std::string name = utf8Path(entry.path().lexically_relative(folder.path()).generic_u8string());
            if (entry.is_regular_file()) found[name] = folder.read(name);
        }
        return found;
    }

    test::TempFolder folder;
};

TEST_F(UserFolder, EverythingIsWrittenAtOnceAndComesBack) {
    // The carriage return, the zero byte and 0x1A would be changed or end the text if the save
    // were handled as text or as a C string.
    const std::string save = "{a=1}\r\n\0\x1A\n"s;
    UserStore first = open();
    first.setGlobalPref("fullscreen", "1");
    // The id cannot hold the slash and becomes Zoë_100%, while the name keeps it. The new player
    // is also the current one, so the calls below write to that folder.
    first.createUser("Zoë/100%");
    first.setPref("note", "two\nlines");
    EXPECT_TRUE(first.saveGame(save, false) && first.saveGame("free", true) && first.logScore(12.5, "a\tb", "", ""));
    // "con" is a device name on Windows and cannot name a folder there, so the id becomes con_.
    first.createUser("con");
    // Renaming changes the name in the list only; the id, and with it the folder, stays con_.
    EXPECT_TRUE(first.renameUser(1, "Bob") && first.setCurrentUser(0));

    // Percent signs, tabs and line feeds inside a name or value are written as %25, %09 and %0A,
    // so they cannot be taken for the file's own separators. Saves are written byte for byte.
    // Preferences are sorted by key, and a new player's file starts with the default levels.
    const Files written = {
        {"users.txt", "kestrel3-users 1\ncurrent 0\nZoë_100%\tZoë/100%25\ncon_\tBob\n"},
        {"prefs.txt", "fullscreen\t1\n"},
        {"hiscore.dat", "kestrel3-hiscores 1\n0\t12\tZoë/100%25\ta%09b\t\n"},
        {"profiles/Zoë_100%/prefs.txt",
         "ambientlevel\t500\nmusiclevel\t650\nnote\ttwo%0Alines\nsoundlevel\t750\nsoundoff\t0\n"},
        {"profiles/Zoë_100%/save.txt", save},
        {"profiles/Zoë_100%/save_free.txt", "free"},
        {"profiles/con_/prefs.txt", "ambientlevel\t500\nmusiclevel\t650\nsoundlevel\t750\nsoundoff\t0\n"},
    };
    EXPECT_EQ(files(), written);

    UserStore second = open();
    EXPECT_EQ(second.userName(second.currentUser()) + second.userName(1), "Zoë/100%Bob");
    EXPECT_EQ(second.pref("note") + second.globalPref("fullscreen"), "two\nlines1");
    EXPECT_EQ(second.loadSave(false) + second.loadSave(true), save + "free");
    EXPECT_EQ(second.hiscores().table("0"), (std::vector<HiscoreEntry>{{1, 12, "Zoë/100%", "a\tb", ""}}));

    second.deleteUser(0);
    EXPECT_FALSE(folder.has("profiles/Zoë_100%"));
    EXPECT_TRUE(folder.has("profiles/con_/prefs.txt"));
    // Bob moves up to index 0 when Zoë goes, and the current index names him.
    EXPECT_EQ(folder.read("users.txt"), "kestrel3-users 1\ncurrent 0\ncon_\tBob\n");
}

// The writers end each line with a line feed and give each player one tab, so a file that is not so was damaged: it
// is kept as it was, and the current index chooses nobody rather than another player.
TEST_F(UserFolder, TheCurrentPlayerIsTheOneTheFileNamedOrNobody) {
    const std::string three = "Ann\tAnn\nBob\tBob\nCy\tCy\n";
    struct Case {
        std::string lines;
        std::string names;
        int current;
        bool damaged;
    };
    // The index counts lines, so a lost line at or before the current one would make it point at
    // somebody else; then nobody is chosen. A value must be a plain number from -1 to the last
    // index: 4294967297 is 2^32 + 1 and would turn into 1, that is Bob, if it were cut to 32 bits.
    const Case cases[] = {
        {"current 1\n" + three, "Ann,Bob,Cy", 1, false},
        {"current -1\n" + three, "Ann,Bob,Cy", -1, false},
        {"current 0\n", "", -1, true},
        {"current 3\n" + three, "Ann,Bob,Cy", -1, true},
        {"current -2\n" + three, "Ann,Bob,Cy", -1, true},
        {"current x\n" + three, "Ann,Bob,Cy", -1, true},
        {"current +1\n" + three, "Ann,Bob,Cy", -1, true},
        {"current 1x\n" + three, "Ann,Bob,Cy", -1, true},
        {"current 4294967297\n" + three, "Ann,Bob,Cy", -1, true},
        {"current 1\r\nAnn\tAnn\r\nBob\tBob\r\n", "Ann,Bob", 1, false},
        // A flipped byte: Ann's line has no tab, or two lines have become one.
        {"current 1\nAnn Ann\nBob\tBob\nCy\tCy\n", "Bob,Cy", -1, true},
        {"current 1\nAnn\tAnn Bob\tBob\nCy\tCy\n", "Ann,Cy", -1, true},
        {"current 1\nA\nn\tAnn\nBob\tBob\n", "Ann,Bob", -1, true},
        // A hand's blank lines hold nobody.
        {"current 1\n\nAnn\tAnn\n \r\n\nBob\tBob\n\n", "Ann,Bob", 1, false},
        // Damage after the current player's line, or only in a name, moves nobody. A name left invalid gives way to
        // its folder's.
        {"current 1\nAnn\tAnn\nBob\tBob\nCy Cy\n", "Ann,Bob", 1, true},
        {"current 1\nAnn\tA\0n\nBob\tBob\n"s, "Ann,Bob", 1, true},
        {"current 1\nAnn\tA\x01n\nBob\tBob\n"s, "Ann,Bob", 1, true},
        // Cut short: the last line may have lost a part of its id or name, so it holds nobody.
        {"current 2\nAnn\tAnn\nBob\tBob\nCy\tC", "Ann,Bob", -1, true},
        {"current 2\nAnn\tAnn\nBob\tBob\nCy\t", "Ann,Bob", -1, true},
        {"current 2\nAnn\tAnn\nBob\tBob\nCy\tZo\xC3", "Ann,Bob", -1, true},
        {"current 2\nAnn\tAnn\nBob\tBob\nC", "Ann,Bob", -1, true},
        {"current 2\nAnn\tAnn\nBob\tBob\n", "Ann,Bob", -1, true},
        {"current 1\nAnn\tAnn\nBob\tBob\nC", "Ann,Bob", 1, true},
    };
    for (const auto& [lines, names, current, damaged] : cases) {
        // The copies of the previous case must go too, or they would be taken for this one's.
        std::filesystem::remove_all(folder.path());
        writeUsers(lines);
        UserStore store = open();
        std::string listed;
        for (int i = 0; i < store.userCount(); ++i) listed += (i > 0 ? "," : "") + store.userName(i);
        EXPECT_EQ(listed, names) << lines;
        EXPECT_EQ(store.currentUser(), current) << lines;

        // The copy is made when the list is about to be replaced, not when it is read, so the
        // message belongs to `saveUsers`.
        const std::string errors = errorsOf([&] { EXPECT_TRUE(store.saveUsers()) << lines; });
        EXPECT_EQ(errors, damaged ? "[users] 'users.txt' is damaged; kept as 'users.txt.bad'\n" : "") << lines;
        EXPECT_EQ(folder.has("users.txt.bad") ? folder.read("users.txt.bad") : "", damaged ? kUsersHeader + lines : "");
        // The first save has put a whole list in place, so a second one finds nothing to keep.
        EXPECT_EQ(errorsOf([&] { store.saveUsers(); }), "") << "once";
    }
}

// Some editors begin a file with a byte-order mark; it is no part of the first line.
TEST_F(UserFolder, AByteOrderMarkHidesNothing) {
    const std::string mark = "\xEF\xBB\xBF";
    folder.write("users.txt", mark + "kestrel3-users 1\r\ncurrent 1\r\nAnn\tAnn\r\nBob\tBob\r\n");
    folder.write("prefs.txt", mark + "fullscreen\t1\n");
    folder.write("profiles/Bob/prefs.txt", mark + "soundlevel\t300\n");
    folder.write("profiles/Bob/save.txt", "Bob's");
    std::optional<UserStore> store;
    // Neither the mark nor the carriage returns count as damage, so no copy is made and no error
    // logged, although all three files are rewritten.
    EXPECT_EQ(errorsOf([&] {
                  store.emplace(folder.utf8());
                  store->setPref("musiclevel", "20");
                  store->setGlobalPref("k", "v");
                  store->saveUsers();
              }),
              "");
    EXPECT_EQ(store->userName(store->currentUser()) + ' ' + store->loadSave(false), "Bob Bob's");
    EXPECT_EQ(store->pref("soundlevel") + ',' + store->globalPref("fullscreen"), "300,1");
    // The files come back without marks or carriage returns. Bob's preferences hold just the two
    // that were set: defaults are answered when asked for, not added to a file that lacks them.
    const Files written = {{"users.txt", kUsersHeader + "current 1\nAnn\tAnn\nBob\tBob\n"s},
                           {"prefs.txt", "fullscreen\t1\nk\tv\n"},
                           {"profiles/Bob/prefs.txt", "musiclevel\t20\nsoundlevel\t300\n"},
                           {"profiles/Bob/save.txt", "Bob's"}};
    EXPECT_EQ(files(), written);
}

// A player whose line was lost still has a folder, and in it the saves: the folder comes back as a player of its
// name, after those that were read, unless a deletion marked it.
TEST_F(UserFolder, ADamagedListGivesItsPlayersBack) {
    const auto back = [](const std::string& id) {
        return "[users] profile folder '" + id + "' is listed by no user; listed again as '" + id + "'\n";
    };
    const std::string everyone = back("Ann") + back("Bob") + back("Cy");
    const std::string damaged = "[users] 'users.txt' is damaged; kept as 'users.txt.bad'\n";
    const std::string refused = "[users] 'users.txt' could not be loaded; kept as 'users.txt.bad'\n";
    const std::string header = kUsersHeader;
    // Each case holds the text of users.txt, the names expected in order and the log. Players read
    // from the list come first, then those found by their folders. Dee is in no case, because her
    // folder bears the mark of a deletion. An empty list counts as damaged here, since there are
    // folders that it ought to have named.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {header + "current 0\nAnn\tAnn\nBob\tBob\nCy\tCy\n", "Ann,Bob,Cy", ""},
        {header + "current 0\nAnn\tAnn\nBob\tBob\nCy\tC", "Ann,Bob,Cy", back("Cy") + damaged},
        {header + "current 0\nAnn\tAnn\nBob Bob\nCy\tCy\n", "Ann,Cy,Bob", back("Bob") + damaged},
        // A damaged id finds its folder by the name first.
        {header + "current 0\nA\x01n\tAnn\nBob\tBob\n", "Ann,Bob,Cy",
         "[users] profile folder 'A\x01n' of user 'Ann' is missing; took 'Ann', which no user listed\n" + back("Cy") +
             damaged},
        {header + "curr", "Ann,Bob,Cy", everyone + damaged},
        {header, "Ann,Bob,Cy", everyone + damaged},
        {"kestrel3-users 2\ncurrent 0\nAnn\tAnn\n", "Ann,Bob,Cy", everyone + refused},
        {"", "Ann,Bob,Cy", everyone + damaged},
    };
    for (const auto& [text, names, errors] : cases) {
        std::filesystem::remove_all(folder.path());
        // Each save holds its own folder's id, so `listed` can tell whether a player reads the
        // right one.
        for (const char* id : {"Ann", "Bob", "Cy", "Dee"}) folder.write("profiles/"s + id + "/save.txt", id);
        folder.write("profiles/Dee/deleted", "");
        folder.write("users.txt", text);
        // `loadSave` reads for the current player, so each one is selected in turn. Selecting also
        // writes the list, which is when the damaged file is copied. A question mark follows a
        // name whose save came from another folder.
        const auto listed = [](UserStore& store) {
            std::string found;
            for (int i = 0; i < store.userCount(); ++i) {
                store.setCurrentUser(i);
                found += (i > 0 ? "," : "") + store.userName(i) + (store.loadSave(false) == store.userId(i) ? "" : "?");
            }
            return found;
        };
        std::string found;
        EXPECT_EQ(errorsOf([&] {
                      UserStore store = open();
                      found = listed(store);
                  }),
                  errors)
            << text;
        EXPECT_EQ(found, names) << text;
        EXPECT_EQ(folder.has("users.txt.bad") ? folder.read("users.txt.bad") : "", errors.empty() ? "" : text);
        // The mended list was written, so the next start has nothing to report and finds the same
        // players.
        EXPECT_EQ(errorsOf([&] {
                      UserStore store = open();
                      EXPECT_EQ(listed(store), names) << text;
                  }),
                  "")
            << text;
    }
}

TEST_F(UserFolder, ASecondDamageKeepsTheFirstCopy) {
    // The last two texts are equal on purpose: the third damage finds its copy already kept as
    // users.txt.2.bad and makes no third one, while the first copy is never overwritten.
    const std::string damages[] = {kUsersHeader + "current 0\nAnn\tA"s, kUsersHeader + "current 0\nAnn Ann\n"s,
                                   kUsersHeader + "current 0\nAnn Ann\n"s};
    std::string errors;
    for (const std::string& text : damages) {
        folder.write("users.txt", text);
        errors += errorsOf([&] { EXPECT_TRUE(open().saveUsers()); });
    }
    EXPECT_EQ(errors,
              "[users] 'users.txt' is damaged; kept as 'users.txt.bad'\n"
              "[users] 'users.txt' is damaged; kept as 'users.txt.2.bad'\n"
              "[users] 'users.txt' is damaged; kept as 'users.txt.2.bad'\n");
    EXPECT_EQ(folder.read("users.txt.bad"), damages[0]);
    EXPECT_EQ(folder.read("users.txt.2.bad"), damages[1]);
    EXPECT_FALSE(folder.has("users.txt.3.bad"));
}

// A deletion stopped after its mark and before the list: the list still names the player, who was not deleted.
TEST_F(UserFolder, AListedPlayerLosesTheMarkOfADeletionThatDidNotHappen) {
    folder.write("profiles/Ann/save.txt", "Ann's");
    folder.write("profiles/Ann/deleted", "");
    writeUsers("current 0\nAnn\tAnn\n");
    EXPECT_EQ(open().loadSave(false), "Ann's");
    // The mark has to go while the list is still whole. If it stayed, the damage below would lose
    // Ann's line, and her folder would be passed over as a deleted player's.
    EXPECT_FALSE(folder.has("profiles/Ann/deleted"));

    writeUsers("current 0\nAnn\tA");
    errorsOf([&] {
        UserStore store = open();
        // A failed ASSERT returns from the lambda only, which is enough to keep the calls below
        // from using an index that is not there.
        ASSERT_EQ(store.userCount(), 1);
        store.setCurrentUser(0);
        EXPECT_EQ(store.userName(0) + ' ' + store.loadSave(false), "Ann Ann's");
    });
}

// A damaged id names a folder that is not there; the player's own is the one folder that its name gives and that
// nobody lists.
TEST_F(UserFolder, APlayerWhoseFolderIsMissingFindsItByName) {
    // Each case holds the second player's line, a further folder to make, the id expected and the
    // log. With both Bob and Bob-2 unlisted the name does not decide between them, so neither is
    // taken and the id stays. The id with a zero byte is first given a free one, Bob-2 because the
    // folder Bob exists, and then finds Bob.
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        {"Cob\tBob\n", "", "Bob",
         "[users] profile folder 'Cob' of user 'Bob' is missing; took 'Bob', which no user listed\n"},
        {"B\0b\tBob\n"s, "", "Bob",
         "[users] unsafe profile folder 'B' for user 'Bob'; re-homed to 'Bob-2'\n"
         "[users] profile folder 'Bob-2' of user 'Bob' is missing; took 'Bob', which no user listed\n"},
        {"Bob-3\tBob\n", "Bob-2", "Bob-3", ""},
        {"Cob\tBob\n", "Bob-2", "Cob", ""},
        {"Cob\tBobby\n", "", "Cob", ""},
        {"Bobby\tBob\n", "", "Bobby", ""},
    };
    for (const auto& [line, otherFolder, id, errors] : cases) {
        std::filesystem::remove_all(folder.path());
        folder.write("profiles/Ann/save.txt", "Ann's");
        folder.write("profiles/Bob/save.txt", "Bob's");
        if (!otherFolder.empty()) folder.write("profiles/" + otherFolder + "/save.txt", "another's");
        writeUsers("current 1\nAnn\tAnn\n" + line);
        std::optional<UserStore> store;
        EXPECT_EQ(errorsOf([&] { store.emplace(folder.utf8()); }), errors) << line;
        EXPECT_EQ(store->userId(0) + ',' + store->userId(1), "Ann," + id) << line;
        // A player who found no folder starts without a save instead of reading another's.
        EXPECT_EQ(store->loadSave(false), id == "Bob" ? "Bob's" : "") << line;
        store->saveGame("Bob's too", false);
        // The list is kept as a copy just where the player's id was changed.
        EXPECT_EQ(folder.has("users.txt.bad"), !errors.empty()) << line;
        // The save has recorded the id in the list, so the next start reads the same folder
        // without a message.
        EXPECT_EQ(errorsOf([&] { EXPECT_EQ(open().loadSave(false), "Bob's too"); }), "") << line;
    }
}

// A deletion stopped after the list was written leaves the folder whole, and a renamed player whose damaged id lost
// its own folder must not take that one, which its new name would have been given.
TEST_F(UserFolder, AFolderThatADeletionLeftGoesToNobody) {
    {
        UserStore store = open();
        store.createUser("Ann");
        store.saveGame("Ann's", false);
        store.createUser("Bob");
        store.saveGame("Bob's", false);
        // With the list blocked, the deletion marks Bob's folder and goes no further. Once the
        // block is gone, the rename writes a list without Bob, which leaves the same state as a
        // deletion that stopped after the list.
        blockWrites("users.txt");
        errorsOf([&] { store.deleteUser(1); });
        std::filesystem::remove(folder.path("users.txt.tmp"));
        ASSERT_TRUE(store.renameUser(0, "Bob"));
    }
    ASSERT_EQ(folder.read("users.txt"), kUsersHeader + "current 0\nAnn\tBob\n"s);
    ASSERT_EQ(folder.read("profiles/Bob/save.txt"), "Bob's");
    // The damaged id leads nowhere and the name Bob would lead to the marked folder. The player
    // gets another id and no save, and Ann's folder, now listed by nobody, comes back as a second
    // player.
    writeUsers("current 0\n\x01nn\tBob\n");
    errorsOf([&] {
        UserStore store = open();
        ASSERT_EQ(store.userCount(), 2);
        EXPECT_NE(store.userId(0), "Bob");
        EXPECT_EQ(store.loadSave(false), "");
        store.setCurrentUser(1);
        EXPECT_EQ(store.userName(1) + ' ' + store.loadSave(false), "Ann Ann's") << "her folder, which nobody lists";
    });
}

TEST_F(UserFolder, AnIdWhoseCaseChangedFindsItsFolderWhereCaseCounts) {
    folder.write("profiles/Bob/save.txt", "Bob's");
    // Asks the file system itself: the other spelling is found just where case is ignored. There
    // the id bob already opens the folder, so nothing has to be mended or logged.
    const bool ignoresCase = folder.has("profiles/BOB/save.txt");
    writeUsers("current 0\nbob\tBob\n");
    std::optional<UserStore> store;
    const std::string errors = errorsOf([&] { store.emplace(folder.utf8()); });
    EXPECT_EQ(errors, ignoresCase ? ""
                                  : "[users] profile folder 'bob' of user 'Bob' is missing; took 'Bob', which no "
                                    "user listed\n");
    EXPECT_EQ(store->userId(0), ignoresCase ? "bob" : "Bob");
    EXPECT_EQ(store->loadSave(false), "Bob's");
}

TEST_F(UserFolder, RepeatedIdsAreRehomedInTurn) {
    folder.write("profiles/Ann-2/save.txt", "someone's");
    // The first Ann keeps her id. Ann-2 exists on disk, so the second gets Ann-3; ann differs in
    // case alone and gets Ann-4, and the two dots, which would name the folder above, get Ann-5.
    // Ids in the list and folders on disk both count as taken.
    writeUsers("current 0\nAnn\tAnn\nAnn\tAnn\nann\tAnn\n..\tAnn\n");
    errorsOf([&] {
        const UserStore store = open();
        ASSERT_EQ(store.userCount(), 4);
        EXPECT_EQ(store.userId(0) + ',' + store.userId(1) + ',' + store.userId(2) + ',' + store.userId(3),
                  "Ann,Ann-3,Ann-4,Ann-5");
        EXPECT_EQ(store.makeProfileId("Ann"), "Ann-6");
    });
}

TEST_F(UserFolder, DeletingAPlayerWithAnUnsafeIdErasesNothingElse) {
    folder.write("profiles/Bob/save.txt", "Bob's");
    // Joined to the profiles folder, these would lead to that folder itself, above it, to an
    // absolute place or to Bob: Windows drops dots and spaces at the end of a name, and a C string
    // ends at the zero byte.
    const std::string ids[] = {"",     ".",           "..",           "...", ".. ", " ",       "Bob.",
                               "Bob ", "../profiles", "..\\profiles", "c:",  "*",   "Bob\0x"s, folder.utf8()};
    for (const std::string& id : ids) {
        const std::string lines = "current 0\n" + id + "\tAnn\nBob\tBob\n";
        writeUsers(lines);
        // Without this the next damaged case would find the name taken and use users.txt.2.bad.
        std::filesystem::remove(folder.path("users.txt.bad"));
        const std::string errors = errorsOf([&] { open().deleteUser(0); });
        // The writers never write a zero byte, so that file is also kept as a damaged one.
        const bool damaged = id.find('\0') != std::string::npos;
        // The log shows an id up to its first zero byte, which `c_str` reproduces.
        EXPECT_EQ(errors, "[users] unsafe profile folder '"s + id.c_str() + "' for user 'Ann'; re-homed to 'Ann'\n" +
                              (damaged ? "[users] 'users.txt' is damaged; kept as 'users.txt.bad'\n" : ""));
        Files expected{{"users.txt", kUsersHeader + "current 0\nBob\tBob\n"s}, {"profiles/Bob/save.txt", "Bob's"}};
        if (damaged) expected.emplace("users.txt.bad", kUsersHeader + lines);
        // Comparing the whole folder shows that Bob's save survived and that nothing of Ann's was
        // left.
        ASSERT_EQ(files(), expected) << id;
    }
}

TEST_F(UserFolder, DeletingAPlayerFollowsNoLink) {
    const test::TempFolder outside;
    outside.write("precious", "");
    UserStore store = open();
    store.createUser("Ann");
    // Creating links may be refused, as it often is on Windows without a special right, so the
    // test skips instead of failing.
    std::error_code error;
    create_directory_symlink(outside.path(), folder.path("profiles/Ann/link"), error);
    if (error) GTEST_SKIP() << "no symbolic links here";
    create_symlink(outside.path("precious"), folder.path("link.kestrel3"));

    store.deleteUser(0);
    EXPECT_FALSE(folder.has("profiles/Ann"));
    EXPECT_TRUE(outside.has("precious"));
    // The link in the user folder has the ending of a save but is no regular file, so the listing
    // leaves it out.
    EXPECT_EQ(store.nextSaveFileName(), "");
}

TEST_F(UserFolder, PlayersOfARepeatedIdKeepTheirFilesApart) {
    folder.write("profiles/Ann/save.txt", "Ann's");
    folder.write("profiles/Ann/prefs.txt", "who\tAnn\n");
    // Bob repeats Ann's id; Cy is re-homed to the id that Dee names later; Eve's differs from Ann's in case alone,
    // and no folder of that spelling holds anything of hers.
    writeUsers("current 0\nAnn\tAnn\nAnn\tBob\n..\tCy\nCy\tDee\nANN\tEve\n");
    const Files before = files();
    const auto taken = [](const std::string& id, const std::string& name, const std::string& newId) {
        return "[users] profile folder '" + id + "' of user '" + name + "' belongs to an earlier user; re-homed to '" +
               newId + "'\n";
    };
    std::string errors = errorsOf([&] {
        UserStore store = open();
        // Only the first Ann may see the files in her folder; the others must find no save and no
        // preference, or they would go on to overwrite hers.
        for (int player = 0; player < store.userCount(); ++player) {
            store.setCurrentUser(player);
            EXPECT_EQ(store.loadSave(false), player == 0 ? "Ann's" : "") << player;
            EXPECT_EQ(store.pref("who"), player == 0 ? "Ann" : "") << player;
        }
    });
    // The ids are settled in the order of the list: Cy takes the free id Cy before Dee's line is
    // reached, so Dee, who named it, has to move.
    EXPECT_EQ(errors, taken("Ann", "Bob", "Bob") +
                          "[users] unsafe profile folder '..' for user 'Cy'; re-homed to 'Cy'\n" +
                          taken("Cy", "Dee", "Dee") + taken("ANN", "Eve", "Eve"));
    const auto withoutUsers = [](Files found) {
        found.erase("users.txt");
        return found;
    };
    // Selecting players rewrites the list, so it is left out here. Nothing else may change: a new
    // id gets its folder with the first write, not before.
    EXPECT_EQ(withoutUsers(files()), withoutUsers(before));

    {
        UserStore store = open();
        for (int player = 0; player < store.userCount(); ++player) {
            store.setCurrentUser(player);
            store.saveGame(store.userName(player) + "'s save", false);
            store.setPref("who", store.userName(player));
        }
    }
    std::optional<UserStore> restarted;
    // The new ids were recorded, so no player is moved a second time.
    EXPECT_EQ(errorsOf([&] { restarted.emplace(folder.utf8()); }), "");
    UserStore& store = *restarted;
    const std::string ids[] = {"Ann", "Bob", "Cy", "Dee", "Eve"};
    for (int player = 0; player < store.userCount(); ++player) {
        store.setCurrentUser(player);
        EXPECT_EQ(store.userId(player), ids[player]);
        EXPECT_EQ(store.loadSave(false), store.userName(player) + "'s save");
        EXPECT_EQ(store.pref("who"), store.userName(player));
    }

    Files others = withoutUsers(files());
    // What should remain is worked out before the deletion, so a file lost from any other player's
    // folder would show.
    std::erase_if(others, [](const auto& file) { return file.first.starts_with("profiles/Bob/"); });
    store.deleteUser(1);
    EXPECT_EQ(withoutUsers(files()), others);
}

TEST_F(UserFolder, IdsThatDifferInCaseShareAFolderOnlyWhereTheSystemIgnoresCase) {
    folder.write("profiles/Ann/save.txt", "Ann's");
    const bool ignoresCase = folder.has("profiles/ANN/save.txt");
    // Where case counts, ann can have a folder of its own, and the second player then keeps that
    // id. Elsewhere both ids name one folder, and the second player must move to Bob.
    if (!ignoresCase) folder.write("profiles/ann/save.txt", "ann's");
    writeUsers("current 0\nAnn\tAnn\nann\tBob\n");
    UserStore store = open();
    EXPECT_EQ(store.userId(1), ignoresCase ? "Bob" : "ann");
    store.setCurrentUser(1);
    EXPECT_EQ(store.loadSave(false), ignoresCase ? "" : "ann's");
}

TEST_F(UserFolder, ARehomedIdIsRecordedBeforeItsFolderIsMade) {
    writeUsers("current 0\n..\tAnn\n");
    const Files before = files();
    UserStore store = open();
    // Opening alone writes nothing, although the id was changed in memory.
    EXPECT_EQ(files(), before);

    blockWrites("users.txt");
    // The list has to be written first. A save put in a folder that the list does not name would
    // be out of reach after a restart, so the save is refused and not even the profiles folder is
    // made.
    EXPECT_FALSE(store.saveGame("progress", false));
    EXPECT_FALSE(folder.has("profiles"));

    remove(folder.path("users.txt.tmp"));
    EXPECT_TRUE(store.saveGame("progress", false));
    EXPECT_EQ(errorsOf([&] { EXPECT_EQ(open().loadSave(false), "progress"); }), "");
}

TEST_F(UserFolder, RefusedFilesAreKeptBeforeTheFirstChange) {
    // One file has a version the store does not know, the other no header at all.
    const Files refused = {{"users.txt", "kestrel3-users 2\ncurrent 0\nAnn\tAnn\n"}, {"hiscore.dat", "\0\0\0"s}};
    for (const auto& [name, text] : refused) folder.write(name, text);
    UserStore store = open();
    EXPECT_EQ(files(), refused);

    const std::string errors = errorsOf([&] {
        // The second round finds files the store has written itself, so each message and each copy
        // appears once.
        for (const char* name : {"Bob", "Cy"}) {
            store.createUser(name);
            store.logScore(5, "", "", "");
        }
    });
    EXPECT_EQ(errors,
              "[users] 'users.txt' could not be loaded; kept as 'users.txt.bad'\n"
              "[users] 'hiscore.dat' could not be loaded; kept as 'hiscore.dat.bad'\n");
    for (const auto& [name, text] : refused) EXPECT_EQ(folder.read(name + ".bad"), text);
    EXPECT_EQ(open().hiscores().table("0").size(), 2u);
}

// A line that is not as the writers write one, and a last line that may have been cut short, are left out, and the
// file is kept as it was; every whole line counts.
TEST_F(UserFolder, DamagedPreferencesKeepTheirWholeLinesAndTheFileIsKept) {
    // The last line has no line feed, so its 65 may be the start of a longer number. It is left
    // out, and the default 650 is answered instead.
    const Files damaged = {{"prefs.txt", "fullscreen\t1\nnot an entry\n"},
                           {"profiles/Ann/prefs.txt", "soundlevel\t300\n\nmusiclevel\t65"}};
    for (const auto& [name, text] : damaged) folder.write(name, text);
    writeUsers("current 0\nAnn\tAnn\n");
    const Files before = files();
    UserStore store = open();
    EXPECT_EQ(store.globalPref("fullscreen") + ',' + store.pref("soundlevel") + ',' + store.pref("musiclevel"),
              "1,300,650");
    EXPECT_EQ(files(), before);

    const std::string errors = errorsOf([&] {
        store.setGlobalPref("k", "v");
        store.setPref("k", "w");
    });
    EXPECT_EQ(errors,
              "[users] 'prefs.txt' is damaged; kept as 'prefs.txt.bad'\n"
              "[users] 'profiles/Ann/prefs.txt' is damaged; kept as 'profiles/Ann/prefs.txt.bad'\n");
    for (const auto& [name, text] : damaged) EXPECT_EQ(folder.read(name + ".bad"), text);
    // Just the entries that were read or set are written; the default for musiclevel stays out of
    // the file.
    EXPECT_EQ(folder.read("prefs.txt") + folder.read("profiles/Ann/prefs.txt"),
              "fullscreen\t1\nk\tv\nk\tw\nsoundlevel\t300\n");
}

TEST_F(UserFolder, AnUnreadableFileIsKeptButAnEmptyOneIsNot) {
    // An empty list with no profile folders beside it has nothing to lose, so no copy is made.
    folder.write("users.txt", "");
    // A folder in the place of a file cannot be read by any user, root included, which permissions
    // could not ensure.
    folder.write("hiscore.dat/inside", "a folder cannot be read");
    folder.write("prefs.txt/inside", "nor can this one");
    UserStore store = open();
    // The two answers together tell a file that is there but unreadable from a missing one. Only
    // the first kind has to be moved aside before a write.
    EXPECT_TRUE(store.hasFile("hiscore.dat") && !store.readFile("hiscore.dat"));
    EXPECT_FALSE(store.hasFile("missing.txt"));

    store.createUser("Ann");
    EXPECT_TRUE(store.logScore(5, "", "", ""));
    EXPECT_TRUE(store.setGlobalPref("k", "v"));
    EXPECT_FALSE(folder.has("users.txt.bad"));
    // The unreadable entry was moved as a whole, with what it holds, and the new file took its
    // name.
    EXPECT_TRUE(folder.has("hiscore.dat.bad/inside"));
    EXPECT_EQ(folder.read("prefs.txt.bad/inside") + folder.read("prefs.txt"), "nor can this onek\tv\n");
}

TEST_F(UserFolder, ARefusedFileThatCannotBeKeptIsNotOverwritten) {
    for (const char* name : {"users.txt", "prefs.txt"}) {
        folder.write(name, "from a later version");
        // An earlier copy is kept, and the next name cannot be written.
        folder.write(name + ".bad"s, "an earlier copy");
        blockWrites(name + ".2.bad"s);
    }
    UserStore store = open();
    // If the old content cannot be kept, the change fails, and both the refused file and the
    // earlier copy stay as they are.
    EXPECT_FALSE(store.saveUsers());
    EXPECT_EQ(errorsOf([&] { EXPECT_FALSE(store.setGlobalPref("k", "v")); }), "[users] cannot write 'prefs.txt'\n");
    for (const char* name : {"users.txt", "prefs.txt"}) {
        EXPECT_EQ(folder.read(name) + ',' + folder.read(name + ".bad"s), "from a later version,an earlier copy");
    }
}

TEST_F(UserFolder, AFailedWriteIsLoggedOnceAndLeavesTheOldFile) {
    UserStore store = open();
    store.setGlobalPref("k", "old");
    store.createUser("Ann");
    store.saveGame("old", false);
    store.logScore(5, "", "", "");
    const Files before = files();
    // Blocks every file written so far. Bob's files are not among them, so his folder can still be
    // made below.
    for (const auto& [name, text] : before) blockWrites(name);

    const auto failure = [](const std::string& name) { return "[users] cannot write '" + name + "'\n"; };
    EXPECT_EQ(errorsOf([&] { EXPECT_FALSE(store.setGlobalPref("k", "new")); }), failure("prefs.txt"));
    EXPECT_EQ(errorsOf([&] { store.setPref("k", "new"); }), failure("profiles/Ann/prefs.txt"));
    EXPECT_EQ(errorsOf([&] { EXPECT_FALSE(store.logScore(6, "", "", "")); }), failure("hiscore.dat"));
    EXPECT_EQ(errorsOf([&] { EXPECT_TRUE(store.logScore(6, "", "", "")); }), "");
    // Changes to the list of players take effect in memory even when the list cannot be written;
    // the log tells of the failure, the return value does not.
    EXPECT_EQ(errorsOf([&] { EXPECT_EQ(store.createUser("Bob"), 1); }), failure("users.txt"));
    EXPECT_EQ(errorsOf([&] { EXPECT_TRUE(store.deleteUser(1)); }), failure("users.txt"));
    EXPECT_EQ(errorsOf([&] { EXPECT_TRUE(store.setCurrentUser(0)); }), failure("users.txt"));
    EXPECT_FALSE(store.saveGame("new", false) || store.renameUser(0, "Anna"));

    // Bob's deletion did not reach the list, so his folder stays with it, marked as his deletion's.
    Files after = before;
    // Both players' files hold the defaults of a new player, so Ann's old one serves as Bob's.
    after.emplace("profiles/Bob/prefs.txt", before.at("profiles/Ann/prefs.txt"));
    after.emplace("profiles/Bob/deleted", "");
    EXPECT_EQ(files(), after);
    // The new preferences stay in memory after their failed writes, but the name is still Ann: a
    // rename that cannot be written does not happen.
    EXPECT_EQ(store.userName(0) + store.pref("k") + store.globalPref("k"), "Annanewnew");
}

TEST_F(UserFolder, APlayerWhoseDeletionCannotBeWrittenComesBackWhole) {
    {
        UserStore store = open();
        store.createUser("Ann");
        store.saveGame("Ann's", false);
        blockWrites("users.txt");
        // The player is gone from this store, but the files are not erased while the list on disk
        // still names her.
        EXPECT_EQ(errorsOf([&] { EXPECT_TRUE(store.deleteUser(0)); }), "[users] cannot write 'users.txt'\n");
        EXPECT_EQ(store.userCount(), 0);
    }
    // A restart reads the old list, so she is back, is current and has her save.
    UserStore store = open();
    EXPECT_EQ(store.userName(store.currentUser()) + ' ' + store.loadSave(false), "Ann Ann's");
}

TEST_F(UserFolder, APlayerWhoseFolderCannotBeMadeIsStillListed) {
    // With a file in the place of the profiles folder no player's folder can be made, though the
    // list itself can be written.
    folder.write("profiles", "a file");
    EXPECT_EQ(errorsOf([&] { open().createUser("Ann"); }), "[users] cannot write 'profiles/Ann/prefs.txt'\n");
    EXPECT_EQ(open().userName(0), "Ann");
}

TEST_F(UserFolder, AWriteThatCannotLandLeavesNoTemporaryFile) {
    folder.write("file", "old");
    folder.write("folder/inside", "old");
    const Files before = files();
    // Two ways to fail: a file stands where a parent folder is needed, or a folder stands where
    // the file should go. As `files` sees every regular file, a leftover temporary one would show
    // in the comparison.
    EXPECT_FALSE(open().writeFile("file/below", "new"));
    EXPECT_FALSE(open().writeFile("folder", "new"));
    EXPECT_EQ(files(), before);
}

// The bytes are refused only when they leave the buffer, after the file opened.
TEST_F(UserFolder, AFullDiskKeepsTheOldSave) {
    const std::string save = "profiles/Ann/save.txt";
    UserStore store = open();
    store.createUser("Ann");
    ASSERT_TRUE(store.saveGame("old", false));
    std::error_code error;
    // The temporary file becomes a link to the Linux device that opens normally and refuses every
    // write as if the disk were full.
    create_symlink("/dev/full", folder.path(save + ".tmp"), error);
    if (error || !std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device here";

    EXPECT_FALSE(store.saveGame("new", false));
    // Had the temporary file been moved into place regardless, the save would now be the link, and
    // reading that device never ends. Hence the ASSERT before the read.
    ASSERT_FALSE(is_symlink(folder.path(save)));
    EXPECT_EQ(folder.read(save), "old");
    // `symlink_status` looks at the link itself; a plain `exists` would follow it to the device.
    EXPECT_FALSE(exists(symlink_status(folder.path(save + ".tmp"))));
}

TEST_F(UserFolder, NoFileNameLeadsOutside) {
    folder.write("secret", "outside");
    folder.write("user/sub/file", "");
    const Files before = files();
    // The store's root is one level down, so the file "secret" really exists just outside it and a
    // name that got through would find it.
    UserStore store(folder.utf8("user"));
    // The names are empty, climb directly, climb by way of a folder that exists, use a backslash
    // or give an absolute path.
    for (const std::string& name : {""s, "../secret"s, "sub/../../secret"s, "..\\secret"s, folder.utf8("secret")}) {
        EXPECT_FALSE(store.readFile(name) || store.hasFile(name) || store.writeFile(name, "new")) << name;
    }
    EXPECT_EQ(files(), before);
}

TEST_F(UserFolder, ASaveListingIsFixedWhenItStarts) {
    // Two of these count as saves, b and Z. The ending must match in case and stand last,
    // something must come before it, and a folder does not count even if its name fits.
    for (const char* name :
         {"b.kestrel3", "Z.kestrel3", "c.KESTREL3", "d.kestrel3.bak", "e.kestrel3/f.kestrel3", ".kestrel3"}) {
        folder.write(name, "");
    }
    UserStore store = open();
    std::string names = store.nextSaveFileName();
    // Written while a listing is under way, this file appears in the next one. An empty name ends
    // a listing, and the call after it starts again.
    store.writeFile("a.kestrel3", "");
    for (int i = 0; i < 6; ++i) names += ',' + store.nextSaveFileName();
    // Names come without their ending and in byte order, capitals first: Z and b, the end, then Z,
    // a and b, and the end.
    EXPECT_EQ(names, "Z,b,,Z,a,b,");
}

}  // namespace
}  // namespace kestrel::sdk
