/*
 * Opens the player chooser dialog and checks what it hands to the script and what its natives
 * answer about the selected player. A script function set up by the fixture takes the player list
 * and writes it into the global "shown", which the tests read back with eval(). Players come from
 * the user store, while the selection comes from the numbered radio buttons, so the two can
 * disagree.
 */
#include "games/zephyr/screens/player_chooser.h"

#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "ui/widgets/button_window.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

class SpinOffPlayerChooser : public ScriptFixture, public testing::Test {
protected:
    SpinOffPlayerChooser() {
        start(games::zephyr::module());
        // The brackets around each name show where it begins and ends, even when it contains
        // spaces, quotes or backslashes.
        run(R"(function UpdatePlayerChoices(current, count, names)
                   shown = current .. ' ' .. count
                   for _, name in ipairs(names) do shown = shown .. ' <' .. name .. '>' end
               end)");
    }

    void open() {
        run("PushModal('players_modal') MakeDialog{TChoosePlayer{name='chooser', w=800, h=600,"
            "  Button{name='chooseplayer_button_0', type=2, w=20, h=20},"
            "  Button{name='chooseplayer_button_1', type=2, w=20, h=20},"
            "  Button{name='chooseplayer_button_2', type=2, w=20, h=20},"
            "  Window{name='entry', w=100, h=30, Text{name='namefield', w=100, h=30}}}}");
    }
    void addPlayers(std::initializer_list<const char*> names) {
        for (const char* name : names) context.userStore->createUser(name);
    }
};

TEST_F(SpinOffPlayerChooser, HandTheScriptTheFirstTenPlayers) {
    addPlayers({"Ann", "O'Neil \\ Co", "Cy"});
    context.userStore->setCurrentUser(1);
    open();
    EXPECT_EQ(eval("shown"), "1 3 <Ann> <O'Neil \\ Co> <Cy>");
    // The quote in a name is escaped, or it would end the Lua string early. Lua accepts the comma
    // after the last entry.
    EXPECT_EQ(games::zephyr::playerChoicesCall(1, 3, {"Ann", "O'Neil"}),
              "UpdatePlayerChoices( 1, 3, {'Ann','O\\'Neil',} )");

    // Twelve players now exist and the newest is current, so the call says 11 and 12 but lists
    // only ten names. The current index may therefore point past the list.
    addPlayers({"D", "E", "F", "G", "H", "I", "J", "K", "L"});
    run("SetPlayerChoices()");
    EXPECT_EQ(eval("shown"), "11 12 <Ann> <O'Neil \\ Co> <Cy> <D> <E> <F> <G> <H> <I> <J>");
}

TEST_F(SpinOffPlayerChooser, TellWhichPlayerIsSelected) {
    addPlayers({"Ann", "Bob", "Cy"});
    open();
    EXPECT_EQ(eval("GetSelectedUserIndex(), GetSelectedUserName()"), "0, Ann") << "none is on";
    dynamic_cast<ui::ButtonWindow*>(manager.findByName("chooseplayer_button_2"))->setToggleState(true);
    EXPECT_EQ(eval("GetSelectedUserIndex(), GetSelectedUserName()"), "2, Cy");
    // Button 2 is still on, but only players 0 and 1 remain, so the index has no name to give.
    context.userStore->deleteUser(2);
    EXPECT_EQ(eval("GetSelectedUserName()"), "") << "out of range";
}

TEST_F(SpinOffPlayerChooser, FillANameFieldAndRefuseWhatIsNoText) {
    open();
    run("SetNameField('entry', 'Dee')");
    EXPECT_EQ(manager.findByName("namefield")->label(), "Dee");
    // A window that does not exist is passed over without an error, and the field keeps its text.
    run("SetNameField('nowhere', 'Eve')");
    EXPECT_EQ(manager.findByName("namefield")->label(), "Dee");
    EXPECT_THROW(run("SetNameField('entry')"), std::exception);
    EXPECT_THROW(run("SetNameField({}, 'x')"), std::exception);
}

TEST_F(SpinOffPlayerChooser, LeaveOnlyDefaultsAfterClosing) {
    addPlayers({"Ann"});
    open();
    run("PopModal('players_modal')");
    settle();
    EXPECT_EQ(eval("GetSelectedUserIndex, GetSelectedUserName, SetPlayerChoices, SetNameField"), "nil, nil, nil, nil");
}

}  // namespace
}  // namespace kestrel::test
