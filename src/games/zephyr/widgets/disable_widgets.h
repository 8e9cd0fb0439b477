#pragma once

#include <string>

#include "ui/widgets/button_window.h"
#include "ui/widgets/text_edit_window.h"

namespace kestrel::games::zephyr {

/// A button that can be disabled: a disabled button shows its layer 3 and neither clicks, sounds nor toggles.
class RDisableButton : public ui::ButtonWindow {
public:
    static constexpr int kDisabledLayer = 3;

    using ui::ButtonWindow::ButtonWindow;

    /// True shows layer 3; false lets the button choose its look again.
    void setDisabled(bool disabledNow);
    bool isDisabled() const { return disabled_; }

    std::string_view typeName() const override { return "RDisableButton"; }
    void postChildrenInit(const ui::Style& style) override;
    bool activate() override;
    void pressByHotkey() override;
    void updateLayer() override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    void onMouseLeave() override;
    std::string describe() const override;

private:
    bool disabled_ = false;
};

/// A text edit that disables the `RDisableButton` named by its `disable` key while its text is blank.
class RTextEditDisable : public ui::TextEditWindow {
public:
    using ui::TextEditWindow::TextEditWindow;

    /// The edit's key hook: judges the text after the keystroke from the trimmed text before it.
    void updateButton(KeyKind kind, int character, bool accepted);

    std::string_view typeName() const override { return "RTextEditDisable"; }
    void postChildrenInit(const ui::Style& style) override;
    std::string describe() const override;

    /// The name of the button it controls.
    std::string buttonName;
};

}  // namespace kestrel::games::zephyr
