#pragma once

#include <string>

#include "ui/widgets/text_edit_window.h"

namespace kestrel::games::zephyr {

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
