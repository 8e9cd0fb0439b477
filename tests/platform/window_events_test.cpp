/*
 * Feeds input and system events to a headless window and checks what its polling reports. Each
 * reported event is turned into a short string, so a test can compare a whole sequence, order
 * included, with a list of texts. Events come either from the window's own injection calls or from
 * raw SDL events pushed into the queue. Polling empties what has gathered, so every expectation
 * covers just what happened since the previous poll.
 */
#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include "base/format.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::platform {
namespace {

using Kind = WindowEventKind;
using Texts = std::vector<std::string>;
using testing::ElementsAre;
using testing::IsEmpty;

// Modifiers are written in the fixed order alt, ctrl, shift, gui, however the key was described:
// "cmd+alt+x" comes back as "alt+gui+X". Fields a kind does not print, such as the focus flag of a
// key, go unchecked.
std::string describe(const WindowEvent& e) {
    const char* outside = e.inside ? "" : " outside";
    switch (e.kind) {
        case Kind::Quit: return "quit";
        case Kind::MouseMove: return format("move %.1f %.1f%s", e.x, e.y, outside);
        case Kind::MouseDown: return format("down%d %.1f %.1f%s", e.button, e.x, e.y, outside);
        case Kind::MouseUp: return format("up%d %.1f %.1f%s", e.button, e.x, e.y, outside);
        case Kind::Key:
            return format("key %s%s%s%s%s%s", e.alt ? "alt+" : "", e.ctrl ? "ctrl+" : "", e.shift ? "shift+" : "",
                          e.gui ? "gui+" : "", e.text.c_str(), e.repeat ? " again" : "");
        case Kind::Text: return "text '" + e.text + "'";
        case Kind::FullscreenChanged: return format("fullscreen %d %gx%g", e.fullscreen, e.x, e.y);
        case Kind::RenderReset: return "reset " + e.text;
        case Kind::OutputResized: return format("resized %gx%g", e.x, e.y);
        case Kind::Focus: return e.focused ? "foreground" : "background";
    }
    return "?";
}

class WindowEvents : public testing::Test {
protected:
    // Discards the events that creating the window leaves behind, so that tests start from an
    // empty queue.
    WindowEvents() { window.pollEvents(); }

    Texts poll() {
        Texts texts;
        for (const WindowEvent& event : window.pollEvents()) texts.push_back(describe(event));
        return texts;
    }

    // SDL copies the event into its queue, so passing the address of the local parameter is
    // enough.
    Texts pollAfter(SDL_Event event) {
        SDL_PushEvent(&event);
        return poll();
    }

    test::HeadlessCanvas canvas;
    // Refers into `canvas`, so it has to be declared after it.
    Window& window = canvas.window();
};

TEST_F(WindowEvents, InjectedInputWaitsInSdlsQueueAndKeepsItsOrder) {
    window.moveMouse(10, 20);
    window.typeText("héllo");
    window.mouseButton(799, 599, true);
    window.typeText("");
    window.resize(0, 700);
    window.mouseButton(800, 0, false);
    window.setFocus(false);
    window.requestQuit();
    // Peeking with a null buffer counts events without removing them, so poll() still finds them.
    // Eight calls leave six events: the empty text and the resize to width 0 queue nothing. The
    // canvas is 800 wide, so x = 799 is the last column inside and 800 is already outside.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_EVENT_QUIT, SDL_EVENT_USER), 6);
    EXPECT_THAT(poll(), ElementsAre("move 10.0 20.0", "text 'héllo'", "down1 799.0 599.0", "up1 800.0 0.0 outside",
                                    "background", "quit"));
}

TEST_F(WindowEvents, KeysTypeTheirCharacterUnlessTheyAreShortcuts) {
    // Only the shift modifier makes a letter upper case, not the spelling of the description, and
    // it does not turn 1 into another character. With ctrl, or with alt and gui, the key arrives
    // without text. In the last case the key's own name contains the separator "+".
    const std::pair<const char*, Texts> cases[] = {
        {"a", {"key A", "text 'a'"}},
        {"A", {"key A", "text 'a'"}},
        {"Shift+A", {"key shift+A", "text 'A'"}},
        {"shift+1", {"key shift+1", "text '1'"}},
        {"Space", {"key Space", "text ' '"}},
        {"Return", {"key Return"}},
        {"CONTROL+shift+G", {"key ctrl+shift+G"}},
        {"cmd+alt+x", {"key alt+gui+X"}},
        {"ctrl+Keypad +", {"key ctrl+Keypad +"}},
    };
    for (const auto& [description, events] : cases) {
        EXPECT_TRUE(window.pressKey(description)) << description;
        EXPECT_EQ(poll(), events) << description;
    }
    for (const char* description : {"", "hyper+A", "ctrl+", "NoSuchKey"}) {
        EXPECT_FALSE(window.pressKey(description)) << description;
    }
    // Refused descriptions must not leave half a key press behind, not even "ctrl+", whose
    // modifier is valid.
    EXPECT_THAT(poll(), IsEmpty());
}

TEST_F(WindowEvents, TheMouseIsReportedOnTheLetterboxedCanvas) {
    window.resize(900, 700);
    window.resize(2000, 1200);
    // Two resizes before a poll are reported once, with the final size, and the resize to the same
    // size below is not reported at all.
    EXPECT_THAT(poll(), ElementsAre("resized 2000x1200"));
    window.resize(2000, 1200);
    // In a 2000x1200 window the 800x600 canvas is shown at scale 2, as 1600x1200 with a bar of 200
    // on either side. Window x = 100 therefore becomes (100 - 200) / 2 = -50, which is outside,
    // and x = 1000 becomes 400.
    window.mouseButtonWindow(100, 600, true);
    window.moveMouseWindow(1000, 600);
    window.moveMouse(123, 456);
    EXPECT_THAT(poll(), ElementsAre("down1 -50.0 300.0 outside", "move 400.0 300.0", "move 123.0 456.0"));
}

TEST_F(WindowEvents, FullscreenKeysToggleAndTheWindowGetsItsSizeBack) {
    // A size of its own, so that getting 1000x700 back at the end shows that it was remembered.
    window.resize(1000, 700);
    poll();
    // Whatever SDL says, a headless window is in fullscreen only when it has taken the desktop's size.
    EXPECT_THAT(pollAfter({.type = SDL_EVENT_WINDOW_ENTER_FULLSCREEN}), ElementsAre("fullscreen 1 0x0"));
    EXPECT_FALSE(window.isFullscreen());
    window.pressKey("F11");
    EXPECT_THAT(poll(), ElementsAre("fullscreen 1 2560x1440"));
    EXPECT_TRUE(window.isFullscreen());
    // A held F11 arrives as an ordinary repeated key. If it toggled as well, holding the key would
    // flip the window back and forth.
    EXPECT_THAT(pollAfter({.key = {.type = SDL_EVENT_KEY_DOWN, .key = SDLK_F11, .repeat = true}}),
                ElementsAre("key F11 again"));
    window.pressKey("alt+Return");
    EXPECT_THAT(poll(), ElementsAre("fullscreen 0 1000x700"));
}

TEST_F(WindowEvents, SystemEventsAreTranslatedOrDropped) {
    // The cases run in order against one window: the second enter-fullscreen event gives nothing
    // because the first has already been reported.
    const std::pair<SDL_EventType, Texts> cases[] = {
        {SDL_EVENT_WINDOW_CLOSE_REQUESTED, {"quit"}},
        {SDL_EVENT_WINDOW_MINIMIZED, {"background"}},
        {SDL_EVENT_WINDOW_RESTORED, {"foreground"}},
        {SDL_EVENT_WINDOW_ENTER_FULLSCREEN, {"fullscreen 1 0x0"}},
        {SDL_EVENT_WINDOW_ENTER_FULLSCREEN, {}},
        {SDL_EVENT_RENDER_TARGETS_RESET, {"reset targets"}},
        {SDL_EVENT_RENDER_DEVICE_RESET, {"reset device"}},
        {SDL_EVENT_TEXT_INPUT, {}},
        {SDL_EVENT_KEY_UP, {}},
    };
    for (const auto& [type, events] : cases) {
        SDL_Event event{};
        event.type = type;
        EXPECT_EQ(pollAfter(event), events) << type;
    }
}

}  // namespace
}  // namespace kestrel::platform
