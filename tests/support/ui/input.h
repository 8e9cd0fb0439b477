#pragma once

#include <string_view>

#include "ui/input_event.h"

namespace kestrel::ui {
class WindowManager;
}

/// Input as the application hands it to any window manager. Points are on the canvas. Nothing here pumps messages.
namespace kestrel::test {

ui::InputEvent mouseEvent(ui::InputEvent::Kind kind, float x, float y, int button = ui::kPrimaryButton);

void moveMouse(ui::WindowManager& manager, float x, float y);
void pressMouse(ui::WindowManager& manager, float x, float y);
void releaseMouse(ui::WindowManager& manager, float x, float y);
/// A move, a press and a release.
void click(ui::WindowManager& manager, float x, float y);
/// Clicks the centre of the window of that name. Throws when there is none.
void click(ui::WindowManager& manager, std::string_view windowName);

void pressKey(ui::WindowManager& manager, ui::KeyPress key);
/// One text event for each character, without key events.
void typeText(ui::WindowManager& manager, std::string_view text);

}  // namespace kestrel::test
