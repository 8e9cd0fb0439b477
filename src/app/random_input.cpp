/*
 * Feeds a game with random mouse, keyboard, text and focus events, a few per frame. Each frame
 * first counts down whatever is being held and then performs its random actions; `finish` must be
 * called at the end to let go of a hold still in progress. One state variable records the hold, so
 * a mouse drag and a loss of focus cannot overlap. Optional rules can forbid presses and keys, and
 * a running count covers attempted actions as well as releases.
 */
#include "app/random_input.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/input_injector.h"

namespace kestrel::app {
namespace {

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;
/// Some input lands a little outside the canvas, where letterbox bars would be.
constexpr int kMargin = 20;
constexpr int kMostActionsPerFrame = 3;
constexpr int kLongestHoldFrames = 90;

/// Keys that menus, editors, dialogs and minigames answer, with and without modifiers.
/// The fullscreen keys are left out: a headless fullscreen frame is drawn at the whole display's size, which would
/// slow a long run several times over and test nothing more.
constexpr std::array<std::string_view, 32> kKeys = {"Return",
                                                    "Escape",
                                                    "Space",
                                                    "Backspace",
                                                    "Tab",
                                                    "Delete",
                                                    "Left",
                                                    "Right",
                                                    "Up",
                                                    "Down",
                                                    "Home",
                                                    "End",
                                                    "PageUp",
                                                    "PageDown",
                                                    "F1",
                                                    "F5",
                                                    "F10",
                                                    "A",
                                                    "D",
                                                    "S",
                                                    "W",
                                                    "Y",
                                                    "N",
                                                    "1",
                                                    "0",
                                                    "shift+Tab",
                                                    "ctrl+A",
                                                    "ctrl+V",
                                                    "ctrl+Z",
                                                    "shift+Left",
                                                    "ctrl+Backspace",
                                                    "Keypad Enter"};

/// Texts a player might type: names, numbers, accents, blanks and marks that scripts quote.
constexpr std::array<std::string_view, 12> kTexts = {"Ann",
                                                     "x",
                                                     "12345",
                                                     "  ",
                                                     "\xc3\xa9t\xc3\xa9",
                                                     "Stra\xc3\x9f"
                                                     "e",
                                                     "\"",
                                                     "'",
                                                     "\\",
                                                     "%s%d",
                                                     "]]",
                                                     "<b>"};

}  // namespace

void RandomInput::frame(platform::InputInjector& input) {
    // The counter starts at the length of the hold, so a value of 1 ends it at the start of the
    // next frame. The test for above zero keeps an idle counter from running below it.
    if (holdFrames_ > 0 && --holdFrames_ == 0) release(input);
    const int actions = draw(0, kMostActionsPerFrame);
    for (int i = 0; i < actions; ++i) act(input);
}

void RandomInput::finish(platform::InputInjector& input) {
    if (held_ != Held::kNothing) release(input);
}

void RandomInput::release(platform::InputInjector& input) {
    // The button comes up at a fresh random point rather than where it went down, so a drag can
    // end far from its last step.
    if (held_ == Held::kButton) input.mouseButton(coordinate(kCanvasWidth), coordinate(kCanvasHeight), false);
    if (held_ == Held::kFocusLost) input.setFocus(true);
    held_ = Held::kNothing;
    holdFrames_ = 0;
    ++events_;
}

float RandomInput::coordinate(int side) {
    // For a side of 800 the bounds are -20 and 820.
    return static_cast<float>(draw(-kMargin, side + kMargin));
}

void RandomInput::act(platform::InputInjector& input) {
    // One number picks the action by bands: 0 to 39 moves the mouse, 40 to 74 clicks, 75 to 91
    // presses a key, 92 to 97 types text, and 98 or 99 drops the focus if nothing is held. The
    // count goes up even when a rule or a hold then blocks the action.
    const int choice = draw(0, 99);
    ++events_;
    // While the button is held, a click becomes a step of the drag.
    if (choice < 40 || (choice < 75 && held_ == Held::kButton)) {
        input.moveMouse(coordinate(kCanvasWidth), coordinate(kCanvasHeight));
    } else if (choice < 75) {
        const float x = coordinate(kCanvasWidth);
        const float y = coordinate(kCanvasHeight);
        input.moveMouse(x, y);
        // The pointer has already moved when the rule is asked, so a refused press still leaves it
        // over the spot. An unset rule allows every press.
        if (rules_.mayPress && !rules_.mayPress({x, y})) return;
        input.mouseButton(x, y, true);
        // From 70 to 74 the button stays down and a drag begins, unless the focus is lost at the
        // time; then, and from 40 to 69, it comes up on the spot.
        if (choice < 70 || held_ != Held::kNothing) {
            input.mouseButton(x, y, false);
        } else {
            held_ = Held::kButton;
            holdFrames_ = draw(1, kLongestHoldFrames);
        }
    } else if (choice < 92) {
        if (rules_.mayKey && !rules_.mayKey()) return;
        input.pressKey(kKeys[static_cast<std::size_t>(draw(0, static_cast<int>(kKeys.size()) - 1))]);
    } else if (choice < 98) {
        typeSomething(input);
    } else if (held_ == Held::kNothing) {
        // `release` gives the focus back after the drawn number of frames. Other actions go on
        // meanwhile, so the game also gets input while out of focus.
        input.setFocus(false);
        held_ = Held::kFocusLost;
        holdFrames_ = draw(1, kLongestHoldFrames);
    }
}

// A long run is added to the chosen text and does not replace it: `Ann` with a length of 3 and the
// letter `k` is typed as `Annkkk`.
void RandomInput::typeSomething(platform::InputInjector& input) {
    std::string text(kTexts[static_cast<std::size_t>(draw(0, static_cast<int>(kTexts.size()) - 1))]);
    // Now and then a long run of one letter, as when a key is held down.
    if (draw(0, 9) == 0) text.append(static_cast<std::size_t>(draw(1, 300)), static_cast<char>(draw('a', 'z')));
    input.typeText(text);
}

}  // namespace kestrel::app
