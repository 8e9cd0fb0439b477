/*
 * Turns test gestures into input events and passes them straight to the window manager. The mouse
 * helpers share `mouseEvent`, and a click by name ends up as a click at coordinates.
 */
#include "support/ui/input.h"

#include <stdexcept>

#include "base/text.h"
#include "ui/window_manager.h"

namespace kestrel::test {

using Kind = ui::InputEvent::Kind;

ui::InputEvent mouseEvent(Kind kind, float x, float y, int button) {
    // A point off the canvas still makes an event, only with this flag false.
    return {kind, x, y, gfx::toRectF(gfx::kCanvasRect).contains({x, y}), button};
}

void moveMouse(ui::WindowManager& manager, float x, float y) {
    manager.handleInput(mouseEvent(Kind::kMouseMove, x, y, 0));
}

void pressMouse(ui::WindowManager& manager, float x, float y) {
    manager.handleInput(mouseEvent(Kind::kMouseDown, x, y));
}

void releaseMouse(ui::WindowManager& manager, float x, float y) {
    manager.handleInput(mouseEvent(Kind::kMouseUp, x, y));
}

void click(ui::WindowManager& manager, float x, float y) {
    // Moves first, so the manager knows the pointer's position before the button goes down, as
    // with a real mouse.
    moveMouse(manager, x, y);
    pressMouse(manager, x, y);
    releaseMouse(manager, x, y);
}

void click(ui::WindowManager& manager, std::string_view windowName) {
    const ui::Window* window = manager.findByName(windowName);
    if (!window) throw std::runtime_error("no window is named " + std::string(windowName));
    const gfx::RectF area = gfx::toRectF(window->absoluteRect());
    // Aims at the centre: a window at x 10 with width 50 is clicked at x 35.
    click(manager, area.x + area.w / 2, area.y + area.h / 2);
}

void pressKey(ui::WindowManager& manager, ui::KeyPress key) {
    manager.handleInput({.kind = Kind::kKey, .key = std::move(key)});
}

void typeText(ui::WindowManager& manager, std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        // Sends one event per UTF-8 character, not per byte: a two-byte "é" at 0 goes out whole
        // and the next starts at 2.
        const std::size_t end = nextUtf8(text, start);
        manager.handleInput({.kind = Kind::kText, .text = std::string(text.substr(start, end - start))});
        start = end;
    }
}

}  // namespace kestrel::test
