/*
 * Drives text edits through the manager with typed text, named keys and clicks, and checks the
 * text kept, the key hook's calls and the script messages. The edit helper makes a focused edit
 * and then empties both logs, so a test sees just what its own input caused. The hook and the
 * messages are separate channels: some input reaches one and not the other, and the expected lists
 * rest on that.
 */
#include "ui/widgets/text_edit_window.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

class TextEdits : public UiTest {
protected:
    /// A focused edit whose key hook writes "KIND BYTE ACCEPTED" into `events`.
    TextEditWindow& edit(const MapStyle& style = {}) {
        auto& window = add<TextEditWindow>("TextEdit", with(blockText(at({100, 50, 200, 20}, {{"name", "e"}})), style));
        window.setKeyHook([this](TextEditWindow::KeyKind kind, int firstByte, bool accepted) {
            events.push_back(format("%d %d %d", static_cast<int>(kind), firstByte, accepted));
        });
        manager.setFocus(window.id);
        events.clear();
        scriptLog();
        return window;
    }

    void type(const char* text) { manager.handleInput({.kind = InputEvent::Kind::kText, .text = text}); }

    std::string caretAt(double clockMs) {
        manager.clockMs = clockMs;
        draw();
        // The caret is taken to be the last filled rectangle, so this suits scenes where nothing
        // else is filled after it.
        const std::vector<DrawCall> fills = recorder.callsOf(DrawCall::Kind::kFill);
        return fills.empty() ? "none" : str(fills.back().destination);
    }
};

TEST_F(TextEdits, TakeWhatTheirLimitsAllow) {
    // A "length" of 10 keeps nine characters, but with "utf8" a length of 3 keeps three, counted
    // as characters and not bytes. The tab and the unsupported é are dropped without a hook call.
    // An ignored character skips the hook too but still sends a change message, hence 2 for "a:".
    const struct {
        MapStyle style;
        const char* typed;
        const char* kept;
        const char* lastHook;
        std::size_t changes;
    } cases[] = {
        {{}, "0123456789", "012345678", "0 57 0", 9},
        {{}, "a\té", "a", "0 97 1", 1},
        {{{"utf8", true}, {"length", 3}}, "é€😀b", "é€😀", "5 98 0", 3},
        {{{"password", true}}, "é", "é", "0 195 1", 1},
        {{{"ignore", "/:"}}, "a:", "a", "0 97 1", 2},
        {{{"widthlimited", true}, {"w", 33}}, "abcde", "abc", "0 101 0", 3},
    };
    for (const auto& c : cases) {
        const Window& window = edit(c.style);
        type(c.typed);
        EXPECT_EQ(window.label(), c.kept);
        EXPECT_EQ(events.back(), c.lastHook) << c.typed;
        EXPECT_EQ(scriptLog(), Lines(c.changes, "message 7 e")) << c.typed;
    }
}

TEST_F(TextEdits, TheCaretStepsOverWholeCharacters) {
    const Window& window = edit({{"utf8", true}, {"label", "aé€z"}});
    // The caret starts at the end, so Right and Delete are refused at first. The last Delete
    // removes the euro sign without a hook call or a message: six keys give five calls, and the
    // one message is from Backspace.
    for (const char* name : {"Right", "Delete", "Left", "Left", "Backspace", "Delete"}) key(name);
    EXPECT_EQ(window.label(), "az");
    EXPECT_EQ(take(events), (Lines{"5 0 0", "5 0 0", "1 0 1", "1 0 1", "1 8 1"}));
    EXPECT_EQ(scriptLog(), Lines{"message 7 e"});

    type("ü");
    for (const char* name : {"Left", "Left", "Left", "Backspace", "Right", "Right"}) key(name);
    type("!");
    EXPECT_EQ(window.label(), "aü!z");
    EXPECT_EQ(events, (Lines{"0 195 1", "1 0 1", "1 0 1", "5 0 0", "5 8 0", "1 0 1", "1 0 1", "0 33 1"}));
    // The caret is a byte offset: one for "a", two for "ü" and one for "!" make 4.
    EXPECT_EQ(window.describe(), R"( size=10 flags=0 lines=1 lh=10 text="aü!z" caret=4 length=10 utf8 focused)");
}

TEST_F(TextEdits, TheInitialTextGoesAtTheFirstTouch) {
    const struct {
        std::function<void()> input;
        const char* text;
        Lines hooks;
    } cases[] = {
        {[&] { type("x"); }, "x", {"0 120 1"}}, {[&] { key("Backspace"); }, "", {"1 8 1"}},
        {[&] { key("Left"); }, "", {"1 0 1"}},  {[&] { key("Right"); }, "", {"5 0 0"}},
        {[&] { key("Tab"); }, "", {}},          {[&] { test::click(manager, "e"); }, "", {}},
        {[&] { key("Escape"); }, "Name", {}},   {[&] { type("/\n"); }, "Name", {}},
    };
    for (const auto& c : cases) {
        // "Name" already fills the length of 4, so "x" gets in only because the old text is
        // cleared first. Escape and ignored characters do not count as a touch and leave it alone.
        const Window& window =
            edit({{"clearinitial", true}, {"label", "Name"}, {"utf8", true}, {"length", 4}, {"ignore", "/"}});
        c.input();
        EXPECT_EQ(window.label(), c.text) << &c - cases;
        EXPECT_EQ(events, c.hooks) << &c - cases;
    }
    // Backspace still counts as an edit when the touch has left nothing before the caret.
    EXPECT_TRUE(edit({{"clearinitial", true}, {"label", "Name"}}).insertText("\b"));
}

TEST_F(TextEdits, EmptyingOneHidesItsEnableWindow) {
    const Window& ok = add("Button", {{"name", "ok"}});
    const Window& window = edit({{"clearinitial", true}, {"label", "Name"}, {"enablewindow", "ok"}});
    key("Backspace");
    EXPECT_FALSE(ok.isVisible());
    EXPECT_EQ(scriptLog(), Lines{"message 7 e"});
    type("a");
    EXPECT_TRUE(ok.isVisible());
    EXPECT_EQ(window.label(), "a");
}

TEST_F(TextEdits, TheKeyCommandRunsBeforeTheDialogActs) {
    add("Button", {{"name", "ok"}, {"default", true}, {"command", "accept"}});
    edit({{"onkey", "f"}});
    type("ab");
    for (const char* name : {"Left", "Backspace", "Return"}) key(name);
    // The key command takes the place of the change message: no "message 7 e" appears although
    // letters are typed. Its last run comes before the default button's command.
    EXPECT_EQ(sink.log, (Lines{"runInMain f", "runInMain f", "runInMain f", "runInMain f", "message 8 LuaAction:ok",
                               "command accept", "message 2 "}));
}

TEST_F(TextEdits, KeepTypingKeysFromTheHotKeys) {
    add("Button", {{"name", "save"}});
    manager.topModal()->registerHotkey("s", "save");
    edit();
    key("S");
    key("Space");
    EXPECT_EQ(scriptLog(), Lines{});
    test::pressKey(manager, {.name = "S", .ctrl = true});
    EXPECT_EQ(scriptLog(), Lines{"message 3 save"});
}

TEST_F(TextEdits, PlayTheGamesTypingSoundsInAFixedOrder) {
    // This edit types without a sound hook. The sounds expected below begin at the generator's
    // first number, so nothing carries over to the next edit.
    edit();
    type("a");
    edit();
    manager.typingSoundHook = [](std::uint32_t number) { return std::to_string(number); };
    type("abc");
    // The generator x * 1103515245 + 12345 from 1, each edit its own, in its upper 16 bits.
    EXPECT_EQ(sounds, (Lines{"16838", "38526", "10113"}));
}

TEST_F(TextEdits, TheCaretBlinksOnlyWithTheFocus) {
    edit({{"flags", 2 + 4}});
    // The clock is cut to whole milliseconds and the caret is lit from 401 to 799 of each 800:
    // 400.9 counts as 400, and 1599 as 799. Aligned right and centred in height, it stands at 300,
    // 55.
    EXPECT_EQ(caretAt(400.9), "none");
    EXPECT_EQ(caretAt(401), "300,55,1,10");
    EXPECT_EQ(caretAt(800), "none");

    const TextEditWindow& password = edit({{"password", true}, {"label", "éa"}});
    // Without "utf8" the two bytes of "é" give two stars. Left steps over "a" alone, so the caret
    // then stands behind those two, 11 pixels in.
    EXPECT_EQ(password.displayText(), "***");
    key("Left");
    EXPECT_EQ(caretAt(1599), "111,50,1,10");
    manager.setFocus(kNoWindow);
    EXPECT_EQ(caretAt(1599), "none");
}

}  // namespace
}  // namespace kestrel::ui
