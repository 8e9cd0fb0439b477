/*
 * Gives a window manager the factories of the built-in window types. A constant table pairs type
 * names with plain function pointers, and registration walks it once, in order, passing each pair
 * on to the manager.
 */
#include "ui/widgets/builtin_widgets.h"

#include <memory>
#include <string>
#include <string_view>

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

// Instantiated per widget class, so that the table can hold a plain function pointer for each. The
// widget is returned as its Window base.
template <class Widget>
std::unique_ptr<Window> make(WindowManager& manager) {
    return std::make_unique<Widget>(manager);
}

// Passes a second constructor argument, which the template above does not, so this type needs a
// function of its own.
std::unique_ptr<Window> makePlainWindow(WindowManager& manager) {
    return std::make_unique<PlaceholderWindow>(manager, "Window");
}

struct BuiltinWidget {
    std::string_view name;
    std::unique_ptr<Window> (*make)(WindowManager&);
};

constexpr BuiltinWidget kBuiltinWidgets[] = {
    {"Bitmap", make<BitmapWindow>},
    {"BitmapTint", make<BitmapTintWindow>},
    {"Window", makePlainWindow},
    {"Rectangle", make<RectangleWindow>},
    {"Button", make<ButtonWindow>},
    {"Text", make<TextWindow>},
    {"TightText", make<TightTextWindow>},
    {"TextEdit", make<TextEditWindow>},
    {"Slider", make<SliderWindow>},
    {"HSQWindow", make<HSQWindow>},
    {"Rollover", make<RolloverWindow>},
    {"OptionsWindow", make<OptionsWindow>},
    {"CreditsWindow", make<CreditsWindow>},
};

}  // namespace

void registerBuiltinWidgets(WindowManager& manager) {
    // The table holds views, so each name is turned into a string here. Inside the loop `make` is
    // the table's pointer and hides the template.
    for (const auto& [name, make] : kBuiltinWidgets) manager.registerBuiltinType(std::string(name), make);
}

}  // namespace kestrel::ui
