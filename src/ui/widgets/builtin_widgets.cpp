#include "ui/widgets/builtin_widgets.h"

#include "ui/placeholder_window.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/credits_window.h"
#include "ui/widgets/hsq_window.h"
#include "ui/widgets/options_window.h"
#include "ui/widgets/rectangle_window.h"
#include "ui/widgets/rollover_window.h"
#include "ui/widgets/slider_window.h"
#include "ui/widgets/text_edit_window.h"
#include "ui/widgets/text_window.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

template <class Widget>
std::unique_ptr<Window> make(WindowManager& manager) {
    return std::make_unique<Widget>(manager);
}

std::unique_ptr<Window> makePlainWindow(WindowManager& manager) {
    return std::make_unique<PlaceholderWindow>(manager, "Window");
}

}  // namespace

void registerBuiltinWidgets(WindowManager& manager) {
    manager.registerBuiltinType("Bitmap", make<BitmapWindow>);
    manager.registerBuiltinType("BitmapTint", make<BitmapTintWindow>);
    manager.registerBuiltinType("Window", makePlainWindow);
    manager.registerBuiltinType("Rectangle", make<RectangleWindow>);
    manager.registerBuiltinType("Button", make<ButtonWindow>);
}

void registerTextWidgets(WindowManager& manager) {
    manager.registerBuiltinType("Text", make<TextWindow>);
    manager.registerBuiltinType("TightText", make<TightTextWindow>);
}

void registerInputWidgets(WindowManager& manager) {
    manager.registerBuiltinType("TextEdit", make<TextEditWindow>);
    manager.registerBuiltinType("Slider", make<SliderWindow>);
    manager.registerBuiltinType("HSQWindow", make<HSQWindow>);
    manager.registerBuiltinType("Rollover", make<RolloverWindow>);
    manager.registerBuiltinType("OptionsWindow", make<OptionsWindow>);
}

void registerCreditsWindow(WindowManager& manager) {
    manager.registerBuiltinType("CreditsWindow", make<CreditsWindow>);
}

}  // namespace kestrel::ui
