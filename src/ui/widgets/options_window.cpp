/*
 * Links the volume sliders among its descendants to the stored preferences: levels are read once
 * after the children exist, and later slider messages are passed to the manager's hook.
 */
#include "ui/widgets/options_window.h"

#include <cstdlib>

#include "ui/script_sink.h"
#include "ui/volume_sliders.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::ui {
namespace {

constexpr float kPerMille = 1000;

// Levels are stored in thousandths, so "750" gives 0.75. Text that does not start with a number
// gives 0, and without scripts the row's default is used.
float storedLevel(const VolumeSlider& row, ScriptSink* scripts) {
    const std::string fallback = std::to_string(row.defaultLevel);
    const std::string text = scripts ? scripts->userPref(row.prefKey, fallback) : fallback;
    return std::strtof(text.c_str(), nullptr) / kPerMille;
}

}  // namespace

void OptionsWindow::postChildrenInit(const Style& style) {
    Window::postChildrenInit(style);
    for (const VolumeSlider& row : kVolumeSliders) {
        if (auto* slider = findAs<SliderWindow>(*this, row.windowName)) {
            slider->setValue(storedLevel(row, manager.scriptSink), true);
        }
    }
}

// A message from a known volume slider counts as handled even when no hook is set; others are left
// for someone else.
bool OptionsWindow::handleMessage(const Message& message) {
    if (message.type != kSliderValChanged || !findVolumeSlider(message.name)) return false;
    const auto* slider = findAs<SliderWindow>(*this, message.name);
    if (slider && manager.sliderHook) manager.sliderHook(message.name, slider->value());
    return true;
}

}  // namespace kestrel::ui
