/*
 * Drives the game finder menu with made-up key and mouse events, against game trees and a library
 * file in a temporary folder. Each test looks at the menu's pick, its notice, the number of folder
 * dialogs it asked for and the entries left in the file. The dialog itself is only counted; tests
 * give its answer through takeFolder.
 */
#include "app/library/finder_menu.h"

#include <gmock/gmock.h>

#include "base/paths.h"
#include "platform/window_event.h"
#include "support/app/game_trees.h"
#include "support/base/captured_errors.h"

namespace kestrel::app {
namespace {

using Kind = platform::WindowEventKind;
using testing::HasSubstr;

constexpr int kOrv1Row = 0;
constexpr int kOrv2Row = 1;
constexpr int kOrv3Row = 2;

/// The second game is installed and listed; the first is listed but gone, and the third installed but not listed.
class Finder : public testing::Test {
protected:
    Finder() {
        test::writeGameTree(folder, "two", "orv2");
        test::writeGameTree(folder, "three/assets", "orv3");
        // "fixbugs" and "later" belong to no game row. They are there so that tests comparing the
        // whole file notice when a save drops entries.
        folder.write("games.cfg", sdk::serializePrefs({{"folder.orv1", folder.utf8("gone")},
                                                       {"folder.orv2", folder.utf8("two")},
                                                       {"fixbugs", "0"},
                                                       {"later", "kept"}}));
        open();
    }

    void open() {
        // Builds a new menu from the file on disk, as the next start of the program would. The
        // dialog count carries over.
        menu.emplace(GameLibrary(folder.utf8("games.cfg")), [this] { ++dialogs; });
    }
    void press(const char* key, bool repeat = false) {
        menu->handleInput({.kind = Kind::Key, .text = key, .repeat = repeat});
    }
    void mouse(Kind kind, int item, int button = 1) {
        // Aims one pixel inside the item's top left corner.
        const gfx::RectF rect = gfx::toRectF(FinderMenu::itemRect(item));
        menu->handleInput({.kind = kind, .x = rect.x + 1, .y = rect.y + 1, .inside = true, .button = button});
    }
    void click(int item, int button = 1) {
        mouse(Kind::MouseDown, item, button);
        mouse(Kind::MouseUp, item, button);
    }
    std::string picked() const { return menu->pick() ? menu->pick()->assets : "nothing"; }

    sdk::Prefs stored() const {
        sdk::Prefs entries;
        // Reads the file itself, so the tests see what was saved and not what the menu remembers.
        sdk::parsePrefs(folder.read("games.cfg"), entries);
        return entries;
    }

    // Declared before the menu, so it is destroyed after it and the files outlast their user.
    test::TempFolder folder;
    int dialogs = 0;
    std::optional<FinderMenu> menu;
};

TEST_F(Finder, APlayableRowStartsItsGameAndIsSelectedNextTime) {
    sdk::Prefs expected = stored();
    press("Down");
    press("Return");
    EXPECT_EQ(picked(), folder.utf8("two"));
    EXPECT_EQ(dialogs, 0);
    expected["last"] = "orv2";
    // Comparing all entries proves that a start adds "last" and leaves the rest alone.
    EXPECT_EQ(stored(), expected);

    open();
    EXPECT_EQ(menu->selected(), kOrv2Row);
}

TEST_F(Finder, OnlyAWholeLeftClickOrAFreshKeyPressCounts) {
    // None of these may start a game: a release without a press, a press and release on different
    // rows, a click with button 3, a mere move and a repeated key.
    mouse(Kind::MouseUp, kOrv2Row);
    mouse(Kind::MouseDown, kOrv1Row);
    mouse(Kind::MouseUp, kOrv2Row);
    click(kOrv2Row, 3);
    mouse(Kind::MouseMove, kOrv2Row);
    press("Return", true);
    EXPECT_FALSE(menu->done());
    // Moving the pointer still selects the row beneath it.
    EXPECT_EQ(menu->selected(), kOrv2Row);
    click(kOrv2Row);
    // Once a game is picked, further keys must not change the choice.
    press("Down");
    EXPECT_EQ(picked(), folder.utf8("two"));
}

TEST_F(Finder, LeavingPicksNothingAndWritesNothing) {
    const std::function<void()> ways[] = {[&] { press("Escape"); }, [&] { click(FinderMenu::kLeaveItem); },
                                          [&] {
                                              // One step up from the first selection reaches the
                                              // leave item.
                                              press("Up");
                                              press("Space");
                                          }};
    for (const auto& leave : ways) {
        // Each way needs a fresh menu, because the one before is already done.
        open();
        leave();
        EXPECT_TRUE(menu->done());
        EXPECT_EQ(picked(), "nothing");
    }
    EXPECT_FALSE(stored().contains("last"));
}

TEST_F(Finder, AnyOtherRowAsksForItsFolderAndStartsFromIt) {
    click(kOrv3Row);
    // A click while a folder is awaited is ignored: the count stays at 1, and the answer goes to
    // the third game.
    click(kOrv1Row);
    EXPECT_EQ(dialogs, 1);
    // The game lies one level deeper, in "three/assets", and is found from the folder above it.
    menu->takeFolder(folder.utf8("three"), "");
    ASSERT_TRUE(menu->pick());
    EXPECT_EQ(menu->pick()->variant->variantId, "orv3");
    EXPECT_TRUE(equivalent(folder.path("three/assets"), hostPath(stored()["folder.orv3"])));
    EXPECT_EQ(stored()["last"], "orv3");
}

TEST_F(Finder, ARefusedFolderShowsItsReasonAndTheRowCanBeTriedAgain) {
    // Prepares a package of just three bytes and a copy that has its settings but not all of its
    // scripts.
    folder.write("damaged/assets.twp", "TWP");
    folder.write("partial/settings.xml", folder.read("two/settings.xml"));
    folder.write("partial/data/ports.lua", "");
    const sdk::Prefs before = stored();
    const std::pair<const char*, const char*> cases[] = {
        {"two", "That folder holds Orvanti 2, not Orvanti."},
        {"", "No supported game is there."},
        {"damaged", "The game's files cannot be read: assets.twp: "},
        {"partial", "That copy of Orvanti lacks ui/mainloop.lua."},
    };
    for (const auto& [name, reason] : cases) {
        // Every answer ends the wait, so each round has to click again. Four refusals, one cancel
        // and one failed dialog make the 6 dialogs counted below.
        click(kOrv1Row);
        const std::string path = folder.utf8(name);
        EXPECT_THAT(test::errorsOf([&] { menu->takeFolder(path, ""); }), HasSubstr(reason));
        EXPECT_THAT(menu->notice(), HasSubstr(reason));
    }
    click(kOrv1Row);
    // No folder and no error text means that the user cancelled, which also clears the last
    // notice. With an error text, the notice names the command line option instead.
    menu->takeFolder(std::nullopt, "");
    EXPECT_EQ(menu->notice(), "");
    click(kOrv1Row);
    EXPECT_THAT(test::errorsOf([&] { menu->takeFolder(std::nullopt, "no portal"); }), HasSubstr("no portal"));
    EXPECT_THAT(menu->notice(), HasSubstr("--add-game"));

    EXPECT_EQ(dialogs, 6);
    EXPECT_FALSE(menu->done());
    EXPECT_EQ(stored(), before);
}

TEST_F(Finder, AGameCanBePlayedThoughTheLibraryCannotBeWritten) {
    // Writing a file beneath this name turns "games.cfg.tmp" into a folder, so no file of that
    // name can be written.
    folder.write("games.cfg.tmp/in-the-way", "");
    click(kOrv3Row);
    menu->takeFolder(folder.utf8("three/assets"), "");
    EXPECT_FALSE(menu->done());
    EXPECT_THAT(menu->notice(), HasSubstr("cannot write"));
    // The folder was accepted although saving it failed. A second click therefore starts the game
    // and only reports that the choice was not saved.
    EXPECT_THAT(test::errorsOf([&] { click(kOrv3Row); }), HasSubstr("the choice could not be saved"));
    EXPECT_EQ(picked(), folder.utf8("three/assets"));
}

}  // namespace
}  // namespace kestrel::app
