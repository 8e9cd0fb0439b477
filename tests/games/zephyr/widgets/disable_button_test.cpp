/*
 * Checks that a disabled button ignores both mouse and hotkey, with no message, sound or toggle,
 * and reacts to both once it is enabled. Presses are counted from the message sink and sounds
 * through the manager's sound hook.
 */
#include "games/zephyr/widgets/disable_button.h"

#include <gtest/gtest.h>

#include "support/ui/ui_fixture.h"
#include "ui/message.h"

namespace kestrel::games::zephyr::test {
namespace {

using ui::MapStyle;

class DisableButtons : public testing::Test, public kestrel::test::UiFixture {
protected:
    DisableButtons() {
        manager.soundHook = [this](const std::string& sound, bool) { sounds.push_back(sound); };
    }

    RDisableButton& button(const MapStyle& style = {}) {
        MapStyle full{{"name", "buy"}, {"x", 0}, {"y", 0}, {"w", 40}, {"h", 20}, {"sound", "click"}};
        for (const auto& [key, value] : style.entries) full.entries.insert_or_assign(key, value);
        return dynamic_cast<RDisableButton&>(build(std::make_unique<RDisableButton>(manager), full));
    }

    // Empties the sink as it counts, so each call reports the presses since the last one.
    int presses() {
        int count = 0;
        for (const ui::Message& message : sink.messages) count += message.type == ui::kButtonPress;
        sink.messages.clear();
        return count;
    }
};

TEST_F(DisableButtons, SwitchedOffNeitherClickNorSoundNorToggleByMouseOrKey) {
    // Type 1 makes it a toggle button, so a click that slipped through would also show in
    // toggleState().
    RDisableButton& made = button({{"type", 1}, {"disabled", true}});
    EXPECT_TRUE(made.isDisabled());
    EXPECT_EQ(made.currentLayer(), RDisableButton::kDisabledLayer);
    // The point 5,5 lies inside the 40 by 20 button, so only the disabled state can stop the
    // click.
    kestrel::test::click(manager, 5, 5);
    made.pressByHotkey();
    frame();
    EXPECT_EQ(presses(), 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(made.toggleState());
    EXPECT_EQ(made.currentLayer(), RDisableButton::kDisabledLayer);
    EXPECT_NE(made.describe().find(" disabled"), std::string::npos);

    made.setDisabled(false);
    EXPECT_NE(made.currentLayer(), RDisableButton::kDisabledLayer);
    made.pressByHotkey();
    kestrel::test::click(manager, 5, 5);
    // Runs a frame before counting, as in the disabled half, so that both halves are measured
    // alike.
    frame();
    EXPECT_EQ(presses(), 2);
    EXPECT_EQ(sounds.size(), 2U);
    EXPECT_FALSE(made.toggleState()) << "two clicks toggle it on and off";
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
