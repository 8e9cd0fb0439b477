/*
 * Checks which slots of the player chooser show a name, the new-player entry or nothing, and which
 * one is selected. Players are made through script calls, the chooser is built with a fixed set of
 * named child windows, and slots() folds their visible state into one string for a test to
 * compare. The selection comes from SetCurrentUser before the chooser exists, or from an update
 * call afterwards.
 */
#include "games/orv1/players/choose_player_window.h"

#include "orv1_fixture.h"
#include "sdk/user/user_store.h"
#include "support/assets/asset_writers.h"
#include "ui/widgets/button_window.h"

namespace kestrel::test {
namespace {

using game::orv1::ChoosePlayerWindow;

class Orv1ChoosePlayer : public Orv1Fixture {
protected:
    Orv1ChoosePlayer() {
        context.strings.set(assets::StringTarget::kGame, "opt_newplayer", "New player");
        startOrv1();
        manager.pushModal("players");
    }

    void addPlayers(int count) {
        for (int i = 0; i < count; ++i) run("CreateNewUser('P" + std::to_string(i) + "')");
    }

    ChoosePlayerWindow& makeChooser() {
        return add<ChoosePlayerWindow>("ChoosePlayer", {{"name", "chooser"}}, [&] {
            add("Text", {{"name", "newplayer"}});
            for (int i = 0; i < game::orv1::kPlayerSlots; ++i) {
                const std::string digit = std::to_string(i);
                add("Button", {{"name", "player" + digit}, {"type", 1}});
                add("Text", {{"name", "label" + digit}});
                add("Button", {{"name", "edit" + digit}});
                add("Button", {{"name", "delete" + digit}});
            }
        });
    }

    /// One letter a slot: N a name, + the new-player slot, . hidden; a capital shows the slot selected and editable.
    std::string slots() {
        std::string row;
        for (int i = 0; i < game::orv1::kPlayerSlots; ++i) {
            const std::string digit = std::to_string(i);
            // The lookups are dereferenced unchecked, so slots() may be called only after
            // makeChooser() has added the windows.
            ui::Window& label = *manager.findByName("label" + digit);
            const bool on = dynamic_cast<ui::ButtonWindow&>(*manager.findByName("player" + digit)).toggleState();
            const bool editable = manager.findByName("edit" + digit)->isVisible();
            EXPECT_EQ(editable, manager.findByName("delete" + digit)->isVisible()) << i;
            EXPECT_EQ(label.isVisible(), manager.findByName("player" + digit)->isVisible()) << i;
            EXPECT_EQ(on, editable) << i;
            char letter = !label.isVisible() ? '.' : label.label() == "New player" ? '+' : 'n';
            // Subtracting 32 gives a capital for 'n' alone. A selected '+' or '.' becomes a
            // control character, which matches no expected row.
            if (on) letter = static_cast<char>(letter - 'a' + 'A');
            row += letter;
        }
        return row + (manager.findByName("newplayer")->isVisible() ? " new" : "");
    }
};

TEST_F(Orv1ChoosePlayer, SlotsFollowThePlayersAndTheCurrentOne) {
    addPlayers(3);
    run("SetCurrentUser(1)");
    makeChooser();
    EXPECT_EQ(slots(), "nNn+...... new");
    EXPECT_EQ(manager.findByName("label2")->label(), "P2");
    // None of these picks a player: -1 lies before the slots, 3 is the new-player slot after P0 to
    // P2, and 12 is past the ten slots.
    for (const char* selected : {"-1", "3", "12"}) {
        run(std::string("UpdatePlayerButtons(") + selected + ")");
        EXPECT_EQ(slots(), "nnn+...... new") << selected;
    }
    run("UpdatePlayerButtons(0)");
    EXPECT_EQ(slots(), "Nnn+...... new");
}

TEST_F(Orv1ChoosePlayer, TenPlayersLeaveNoRoomForANewOne) {
    addPlayers(10);
    // Index 9 is the last slot. With ten names there is neither a '+' slot nor a visible newplayer
    // text.
    makeChooser().updatePlayerButtons(9);
    EXPECT_EQ(slots(), "nnnnnnnnnN");
}

TEST_F(Orv1ChoosePlayer, WithoutAUserStoreOnlyTheNewPlayerSlotShows) {
    // The store goes before the chooser is made, so even the first fill has to manage without it.
    context.userStore.reset();
    makeChooser();
    EXPECT_EQ(slots(), "+......... new");
}

}  // namespace
}  // namespace kestrel::test
