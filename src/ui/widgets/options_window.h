#pragma once

#include "ui/window.h"

namespace kestrel::ui {

/// Holds an options dialog: sets its volume sliders from the preferences and hands their moves to `sliderHook`.
class OptionsWindow : public Window {
public:
    using Window::Window;

    std::string_view typeName() const override { return "OptionsWindow"; }
    void postChildrenInit(const Style& style) override;
    bool handleMessage(const Message& message) override;
};

}  // namespace kestrel::ui
