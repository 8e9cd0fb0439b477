/*
 * Drives key names, hot keys, focus and dialog buttons through a live window manager and compares
 * what reaches the windows, the message sink and the script log. A key press first makes its way
 * through the windows and may post messages. Those wait in the queue until a pump, so the tests
 * pump, directly or through a helper, before they look at messages. Reading with take or scriptLog
 * also empties the record, which lets one test check several presses in turn without seeing the
 * earlier ones again.
 */
#include "ui/keys.h"
#include "ui/modal_window.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

class Keyboard : public UiTest {
protected:
    Window& button(const char* name, const MapStyle& style = {}) {
        return add("Button", with({{"name", name}}, style));
    }

    /// The names of the buttons that the key presses.
    std::string pressedBy(KeyPress press) {
        test::pressKey(manager, std::move(press));
        manager.pumpMessages();
        std::string names;
        // Taking the messages empties the sink, so a later call reports only its own key. Names
        // are joined without a separator: a key that pressed two buttons would show up as both
        // names run together.
        for (const Message& message : take(sink.messages)) {
            if (message.type == kButtonPress) names += message.name;
        }
        return names;
    }
};

TEST(Hotkeys, HaveOneSpelling) {
    // Modifiers come out in the order shift, ctrl, alt, whatever order they went in, and control
    // becomes ctrl. A plain key shrinks to its first letter in upper case, so Escape gives E,
    // while a name after @ is kept whole in lower case. In "ctrl--" the second dash is the key
    // itself.
    const std::pair<const char*, const char*> cases[] = {{"Shift-Ctrl-x", "shift-ctrl-X"},
                                                         {"alt-control-shift-X", "shift-ctrl-alt-X"},
                                                         {"x", "X"},
                                                         {"@F1", "@f1"},
                                                         {"@", "@"},
                                                         {"Escape", "E"},
                                                         {"ctrl-", "ctrl-"},
                                                         {"ctrl--", "ctrl--"},
                                                         {"", ""}};
    for (const auto& [text, normal] : cases) EXPECT_EQ(normalizeHotkey(text), normal) << text;
}

TEST_F(Keyboard, AKeyThatNobodyTakesBecomesARawMessage) {
    const std::pair<const char*, const char*> cases[] = {{"A", "raw:a"},          {"Space", "raw: "},
                                                         {"Tab", "raw:\t"},       {"F1", "raw:"},
                                                         {"Backspace", "raw:\b"}, {"Keypad Enter", "raw:\r"}};
    for (const auto& [name, text] : cases) {
        key(name);
        manager.pumpMessages();
        // Only the last message counts here, because a key may send others first, as Return does
        // with its default action.
        EXPECT_EQ(take(sink.messages).back(), (Message{kPressAnyKey, text})) << name;
    }
    // A filter that returns true swallows the raw message before the sink sees it.
    manager.keyMessageFilter = [](const std::string& name) { return name == "raw:a"; };
    key("A");
    manager.pumpMessages();
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Keyboard, EscapeGoesToTheHookTheFocusChainAndTheDialog) {
    Probe& parent = probe("parent", {}, {}, [&] { manager.setFocus(probe("child", {}, {"message"}).id); });
    manager.escapeHook = [&] { events.push_back("hook"); };
    // Setting the focus during the set-up may record events of its own, so the list starts afresh
    // here.
    events.clear();
    key("Escape");
    manager.pumpMessages();
    // The key climbs from the focus to the parent, and only when nobody took it does a second
    // round offer it as a dialog key. The messages follow at the pump. The child takes messages,
    // so the parent sees neither of them.
    EXPECT_EQ(take(events), (Lines{"hook", "child key Escape", "parent key Escape", "child dialog Escape",
                                   "parent dialog Escape", "child message", "child message raw:\x1b"}));

    // Once the parent takes the key, the dialog round and both messages are gone. The hook still
    // runs, as it comes before the windows.
    parent.takes = {"key", "text"};
    key("Escape");
    test::typeText(manager, "x");
    manager.pumpMessages();
    EXPECT_EQ(events, (Lines{"hook", "child key Escape", "parent key Escape", "child text x", "parent text x"}));
}

TEST_F(Keyboard, TheFocusWindowAsksForTextInputOverItsRectangle) {
    EXPECT_FALSE(manager.textInputRect());
    add("Window", at({100, 50, 300, 300}), [&] { manager.setFocus(add("TextEdit", at({5, 6, 70, 20})).id); });
    // The rectangle is in screen coordinates: 100 + 5 = 105 and 50 + 6 = 56, with the size of the
    // edit field unchanged.
    EXPECT_EQ(str(manager.textInputRect().value()), "105,56,70,20");
    // No window has this id, so the focus becomes empty instead of keeping a number that leads
    // nowhere.
    manager.setFocus(999);
    EXPECT_EQ(manager.focusId(), kNoWindow);
}

TEST_F(Keyboard, AModalsFocusChildTakesTheFocusBackOnlyFromItsOwnModalOnTop) {
    ModalWindow& game = *manager.pushModal("game");
    Window& board = add("Window", {{"name", "board"}}, [&] { add("Window", {{"name", "cell"}}); });
    Window& cell = named("cell");
    claimModalFocus(cell);
    EXPECT_EQ(game.focusChildId, cell.id) << "the nearest modal above the window";
    // A later claim replaces the earlier one; a modal remembers a single focus child.
    claimModalFocus(board);
    ASSERT_EQ(game.focusChildId, board.id);

    ModalWindow& dialog = *manager.pushModal("dialog");
    // Both focus values are tried, since the refusal must depend on which modal is on top and not
    // on where the focus is.
    for (const WindowId focus : {dialog.id, game.id}) {
        manager.setFocus(focus);
        reclaimModalFocus(board);
        EXPECT_EQ(manager.focusId(), focus) << "another modal is on top";
    }

    manager.popModal("dialog");
    manager.setFocus(game.id);
    reclaimModalFocus(cell);
    EXPECT_EQ(manager.focusId(), game.id) << "the cell is no longer the focus child";
    reclaimModalFocus(board);
    EXPECT_EQ(manager.focusId(), board.id);

    // The focus child gets the focus back only from the modal window itself. Here a window inside
    // the modal has it and keeps it.
    manager.setFocus(cell.id);
    reclaimModalFocus(board);
    EXPECT_EQ(manager.focusId(), cell.id) << "the focus is not the modal's own";
}

TEST_F(Keyboard, HotKeysPreferTheExactModifiersAndPressHiddenButtonsSilently) {
    ModalWindow& modal = *manager.pushModal("dialog");
    for (const char* name : {"save", "plain", "help"}) button(name, {{"sound", "click"}}).setVisible(false);
    modal.registerHotkey("Control-s", "save");
    modal.registerHotkey("s", "plain");
    modal.registerHotkey("@F1", "help");
    // Ctrl-S has an entry of its own. Shift-S and Alt-F1 have none, so they fall back to the
    // entries without modifiers.
    EXPECT_EQ(pressedBy({.name = "S", .ctrl = true}), "save");
    EXPECT_EQ(pressedBy({.name = "S", .shift = true}), "plain");
    EXPECT_EQ(pressedBy({.name = "F1", .alt = true}), "help");
    EXPECT_EQ(sounds, Lines{});

    // Upper and lower case share one spelling, so this replaces the entry that led to "plain", and
    // S no longer presses that button.
    modal.registerHotkey("S", "");
    EXPECT_EQ(pressedBy({"S"}), "");
}

TEST_F(Keyboard, AHotKeyForSomethingElseThanAButtonIsReportedAndConsumed) {
    add("Window", {{"name", "plain"}});
    manager.topModal()->registerHotkey("p", "plain");
    key("P");
    // The name belongs to a window that is not a button. The key still counts as used, so no raw
    // message reaches the scripts.
    EXPECT_EQ(errors, Lines{"ERROR: Hot key button not found. Button:'plain'"});
    EXPECT_EQ(scriptLog(), Lines{});
}

TEST_F(Keyboard, OnlyTheTopModalGetsKeysTextEnterAndEscape) {
    const auto openDialog = [&](const std::string& name) {
        manager.pushModal(name)->registerHotkey("h", name + "-hot");
        button((name + "-hot").c_str());
        button((name + "-yes").c_str(), {{"default", true}});
        button((name + "-no").c_str(), {{"cancel", true}});
    };
    const auto pressAll = [&] {
        std::string names;
        for (const char* name : {"H", "Return", "Escape"}) names += pressedBy({name}) + ' ';
        return names;
    };
    openDialog("low");
    Window& field = add("TextEdit", {});
    openDialog("top");
    // The field belongs to the lower modal. Even with the focus set on it, the typed x must not
    // arrive.
    manager.setFocus(field.id);
    test::typeText(manager, "x");
    EXPECT_EQ(pressAll(), "top-hot top-yes top-no ");
    EXPECT_EQ(field.label(), "");

    // A modal without buttons still shuts off those below, so the three presses yield nothing but
    // the three separating spaces.
    manager.pushModal("empty");
    EXPECT_EQ(pressAll(), "   ");
    // This removes "top" from under "empty", and "empty" goes with it, so "low" answers again.
    manager.popModal("top");
    EXPECT_EQ(pressAll(), "low-hot low-yes low-no ");
}

TEST_F(Keyboard, EnterSendsTheDefaultActionUnlessItsButtonWasDestroyed) {
    key("Return");
    EXPECT_EQ(scriptLog(), (Lines{"message 2 ", "message 4 raw:\r"}));

    Window& ok = button("ok", {{"default", true}, {"command", "f"}, {"sound", "click"}});
    key("Return");
    // The button's action and command run before the default action is sent, and its press message
    // comes last. The click sound stays silent, as the check at the end shows.
    EXPECT_EQ(scriptLog(),
              (Lines{"message 8 LuaAction:ok", "command f", "message 2 ", "message 4 raw:\r", "message 3 ok"}));

    // The command destroys its own button while the key is still being handled. Messages 2 and 3
    // are then left out, but the raw key still arrives.
    sink.actions["f"] = [&] { manager.destroyWindow(&ok); };
    key("Return");
    EXPECT_EQ(scriptLog(), (Lines{"message 8 LuaAction:ok", "command f", "message 4 raw:\r"}));
    EXPECT_EQ(sounds, Lines{});
}

TEST_F(Keyboard, TheSearchForDialogButtonsSkipsHiddenOnesAndEndsWhenItHasBoth) {
    button("oldest", {{"default", true}});
    Window& cancel = button("cancel", {{"cancel", true}});
    button("newer", {{"default", true}});
    add("Window", {}, [&] { button("hidden", {{"default", true}, {"cancel", true}}); }).setVisible(false);
    // The search runs from the newest window to the oldest. It passes over the hidden parent,
    // finds "newer" and then "cancel", and stops there with both.
    EXPECT_EQ(pressedBy({"Return"}), "newer");
    // Without a visible cancel button the search goes on to the end, and the default button found
    // last, "oldest", replaces "newer".
    cancel.setVisible(false);
    EXPECT_EQ(pressedBy({"Return"}), "oldest");
}

TEST_F(Keyboard, TheCancelLabelRuleGivesEnterToAnotherButton) {
    button("yes");
    button("hidden").setVisible(false);
    button("no", {{"default", true}, {"label", "cancel"}});
    EXPECT_EQ(pressedBy({"Return"}), "no");
    EXPECT_EQ(pressedBy({"Escape"}), "");
    // With this option the label makes "no" the cancel button although it is marked as the
    // default. Enter then goes to "yes", passing over the newer but hidden button.
    manager.options.cancelByLabel = true;
    EXPECT_EQ(pressedBy({"Return"}), "yes");
    EXPECT_EQ(pressedBy({"Escape"}), "no");
}

}  // namespace
}  // namespace kestrel::ui
