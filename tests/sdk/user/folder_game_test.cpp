/*
 * Checks the name of a game that a user folder keeps in game.txt: when a store writes it, and how
 * it is read back.
 */
#include <gtest/gtest.h>

#include "sdk/user/folder_game.h"
#include "sdk/user/user_store.h"
#include "support/base/temp_folder.h"

namespace kestrel::sdk {
namespace {

TEST(FolderGame, IsRecordedByTheFirstWriteUnlessAnotherGameHasTheFolder) {
    const test::TempFolder folder;
    UserStore store(folder.utf8());
    store.setGame("Orvanti1");
    // Reading a preference writes nothing, so the folder stays unclaimed until `createUser`.
    EXPECT_EQ(store.pref("soundlevel"), "750");
    EXPECT_FALSE(folder.has("game.txt"));
    store.createUser("Ann");
    EXPECT_EQ(folder.read("game.txt"), "Orvanti1\n");
    EXPECT_EQ(readFolderGame(folder.utf8()), "Orvanti1");

    UserStore later(folder.utf8());
    // The recorded name stays, although the second store writes its own user.
    later.setGame("Orvanti2");
    later.createUser("Bob");
    EXPECT_EQ(folder.read("game.txt"), "Orvanti1\n");

    // A store without a folder has nowhere to record the game and still creates users.
    UserStore inMemory;
    inMemory.setGame("Orvanti1");
    EXPECT_GE(inMemory.createUser("Cy"), 0);
}

TEST(FolderGame, ReadsTheFirstLineAsAnEditorMayHaveLeftIt) {
    // A byte-order mark, a carriage return and outer spaces are dropped, and later lines are
    // ignored. A blank first line gives no game.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Orvanti3-Vanilla\n", "Orvanti3-Vanilla"},
        {"\xEF\xBB\xBFOrvanti2\r\n", "Orvanti2"},
        {"ZephyrRun", "ZephyrRun"},
        {" Orvanti1 \nOrvanti2\n", "Orvanti1"},
        {"", std::nullopt},
        {"\n\n", std::nullopt},
    };
    for (const auto& [text, game] : cases) {
        const test::TempFolder folder;
        folder.write("game.txt", text);
        EXPECT_EQ(readFolderGame(folder.utf8()), game) << text;
    }
    const test::TempFolder empty;
    EXPECT_EQ(readFolderGame(empty.utf8()), std::nullopt);
    EXPECT_EQ(readFolderGame(""), std::nullopt);
}

}  // namespace
}  // namespace kestrel::sdk
