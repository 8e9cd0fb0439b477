/*
 * Drives a button that can be disabled, and a text field that disables or enables it, with
 * simulated mouse and key input. The field reaches its button through the "disable" entry of its
 * style, which holds the button's name, "go". The fixture writes the images first and opens a
 * modal, then each test builds its widgets through the two helpers. Results are read from the
 * button's current layer, the recorded sounds, describe() and the press messages collected in the
 * sink.
 */
#include "games/zephyr/widgets/text_edit_disable.h"

#include "games/zephyr/widgets/disable_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/gfx/images.h"
#include "support/ui/input.h"
#include "support/ui/ui_fixture.h"
#include "ui/map_style.h"
#include "ui/message.h"
#include "ui/modal_window.h"

namespace kestrel::games::zephyr::test {
namespace {

using ui::MapStyle;

class DisableWidgets : public testing::Test, public kestrel::test::UiFixture {
protected:
    DisableWidgets() {
        // One image per layer, in the order in which button() lists them. The style sets no width
        // or height, so the 40x20 pixels written here give the button its size.
        for (const char* image : {"normal.png", "pressed.png", "over.png", "off.png"}) {
            assets.write(image, kestrel::test::solidPng(40, 20));
        }
        manager.pushModal("dialog");
    }

    /// A 40x20 button at (100, 100) with an image for each of its four layers.
    RDisableButton& button(MapStyle style) {
        // insert_or_assign overwrites, so a test can add entries such as "disabled" but cannot
        // change the five set here.
        style.entries.insert_or_assign("name", "go");
        style.entries.insert_or_assign("x", 100);
        style.entries.insert_or_assign("y", 100);
        style.entries.insert_or_assign("sound", "click.ogg");
        style.entries.insert_or_assign("graphics",
                                       MapStyle::Strings{"normal.png", "pressed.png", "over.png", "off.png"});
        return dynamic_cast<RDisableButton&>(build(std::make_unique<RDisableButton>(manager), style));
    }

    RTextEditDisable& edit(const std::string& text) {
        const MapStyle style{{"name", "field"}, {"w", 200}, {"h", 20}, {"label", text}, {"disable", "go"}};
        return dynamic_cast<RTextEditDisable&>(build(std::make_unique<RTextEditDisable>(manager), style));
    }

    /// The names of the buttons pressed since the last call.
    std::vector<std::string> pressed() {
        // Pumping first delivers what the preceding input queued, and clearing the sink at the end
        // keeps one press from being counted by two calls.
        manager.pumpMessages();
        std::vector<std::string> names;
        for (const ui::Message& message : sink.messages) {
            if (message.type == ui::kButtonPress) names.push_back(message.name);
        }
        sink.messages.clear();
        return names;
    }

    // (110, 110) lies inside the button, which covers 100 to 140 across and 100 to 120 down. The
    // pointer stays there afterwards, so the button is still hovered when the call returns.
    void clickButton() {
        kestrel::test::moveMouse(manager, 110, 110);
        kestrel::test::pressMouse(manager, 110, 110);
        kestrel::test::releaseMouse(manager, 110, 110);
    }
};

TEST_F(DisableWidgets, ADisabledButtonKeepsItsFourthLayerThroughPressHoverAndLeave) {
    RDisableButton& go = button({{"disabled", true}});
    EXPECT_EQ(go.currentLayer(), RDisableButton::kDisabledLayer);
    clickButton();
    EXPECT_EQ(go.currentLayer(), RDisableButton::kDisabledLayer);
    EXPECT_EQ(pressed(), std::vector<std::string>{});
    EXPECT_EQ(sounds, std::vector<std::string>{});
    EXPECT_THAT(go.describe(), testing::EndsWith(" disabled"));

    // The button has to follow the pointer even while disabled: enabling it shows the hover layer
    // 2 at once, with no further mouse move. A press then gives layer 1, and the release goes back
    // to 2.
    go.setDisabled(false);
    EXPECT_EQ(go.currentLayer(), 2) << "the pointer still hovers it";
    kestrel::test::pressMouse(manager, 110, 110);
    EXPECT_EQ(go.currentLayer(), 1);
    kestrel::test::releaseMouse(manager, 110, 110);
    EXPECT_EQ(go.currentLayer(), 2);
    EXPECT_EQ(pressed(), std::vector<std::string>{"go"});
    EXPECT_EQ(sounds, std::vector<std::string>{"click.ogg"});

    go.setDisabled(true);
    kestrel::test::moveMouse(manager, 300, 300);
    EXPECT_EQ(go.currentLayer(), RDisableButton::kDisabledLayer) << "leaving keeps the disabled look";
    // The route without the mouse is refused as well: activate() returns false and no press
    // message follows.
    EXPECT_FALSE(go.activate());
    EXPECT_EQ(pressed(), std::vector<std::string>{});
}

TEST_F(DisableWidgets, AnEditEnablesItsButtonWhileItsTextIsNotBlank) {
    RDisableButton& go = button({});
    struct Case {
        const char* initial;
        const char* typed;
        bool enabled;
    };
    // Judged before each keystroke from the trimmed text, a backspace taken to remove a letter.
    const Case cases[] = {
        {"", "", false},    {"a", "", false}, {"ab", "", true},    {"", " ", false},
        {"", "x", true},    {" ", "x", true}, {"  \t", "", false}, {"x", "\b", false},
        {"xy", "\b", true}, {"x", "y", true}, {"", "  ", false},   {"", "a\b", false},
    };
    // One button serves all cases, so each field has to set its state anew. The blank "  \t" case
    // sends no key and follows a case that left the button enabled, so only the new field can have
    // disabled it. Without a key the text is judged as if a letter were about to go: "a" leaves
    // the button disabled, "ab" enables it.
    for (const Case& c : cases) {
        RTextEditDisable& field = edit(c.initial);
        manager.setFocus(field.id);
        kestrel::test::typeText(manager, c.typed);
        EXPECT_EQ(go.isDisabled(), !c.enabled) << "'" << c.initial << "' + '" << c.typed << "'";
        // The old field goes before the next one is built, so that two fields never act on the
        // same button.
        manager.destroyWindow(&field);
        manager.pumpMessages();
    }
}

TEST_F(DisableWidgets, MovingTheCaretLeavesTheButtonAlone) {
    RDisableButton& go = button({});
    RTextEditDisable& field = edit("");
    manager.setFocus(field.id);
    kestrel::test::typeText(manager, "A");
    ASSERT_FALSE(go.isDisabled());
    // With one letter in the field, an arrow key taken for a backspace would count as emptying it
    // and disable the button.
    for (const char* key : {"Left", "Right", "Left"}) kestrel::test::pressKey(manager, {key});
    EXPECT_FALSE(go.isDisabled()) << "a one-letter name stays good";
    // Left, Right, Left leaves the caret before the letter, so it has to move right once more to
    // give Backspace something to remove.
    kestrel::test::pressKey(manager, {"Right"});
    kestrel::test::pressKey(manager, {"Backspace"});
    EXPECT_TRUE(go.isDisabled());
    EXPECT_THAT(field.describe(), testing::EndsWith(" disable=\"go\""));
}

TEST_F(DisableWidgets, AnEditWithoutItsButtonDoesNothing) {
    // This window has the right name but is a plain "Button", not an RDisableButton. The field
    // must still take text when its target is of another type.
    ui::Window& plain = add("Button", {{"name", std::string("go")}});
    RTextEditDisable& field = edit("");
    manager.setFocus(field.id);
    kestrel::test::typeText(manager, "abc");
    EXPECT_EQ(field.label(), "abc");
    EXPECT_TRUE(plain.isVisible());
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
