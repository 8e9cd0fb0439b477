#pragma once

#include <string>

#include "ui/widgets/button_window.h"

namespace kestrel::games::zephyr {

/// A button that can be switched off: then it shows its fourth layer and neither clicks, sounds, toggles nor tells the
/// scripts, by mouse or by hot key.
class RDisableButton : public ui::ButtonWindow {
public:
    static constexpr int kDisabledLayer = 3;

    using ui::ButtonWindow::ButtonWindow;

    std::string_view typeName() const override { return "RDisableButton"; }
    /// Reads `disabled`.
    void postChildrenInit(const ui::Style& style) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    void onMouseLeave() override;
    bool activate() override;
    void pressByHotkey() override;
    void updateLayer() override;
    std::string describe() const override;

    void setDisabled(bool disabled);
    bool isDisabled() const { return disabled_; }

private:
    /// The look of the rollover state, or of the switched-off button.
    void showStateLayer();

    bool disabled_ = false;
};

}  // namespace kestrel::games::zephyr
