/*
 * Keeps one button of the topmost modal disabled while this edit's text is blank. Setup stores the
 * button's name and installs a key hook; each hook call then judges the text after the keystroke
 * from the trimmed label before it. The button is looked up by name each time, so no pointer to it
 * is held.
 */
#include "games/zephyr/widgets/text_edit_disable.h"

#include "games/zephyr/widgets/disable_button.h"

#include <string_view>

#include "ui/style.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr int kBackspace = 8;
constexpr int kSpace = 32;

std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void RTextEditDisable::postChildrenInit(const ui::Style& style) {
    ui::Window::postChildrenInit(style);
    buttonName = style.string("disable").value_or("");
    setKeyHook([this](KeyKind kind, int character, bool accepted) { updateButton(kind, character, accepted); });
    updateButton(KeyKind::kEdited, kBackspace, true);
}

void RTextEditDisable::updateButton(KeyKind kind, int character, bool accepted) {
    // A caret move leaves the text as it is; taken as a backspace it would disable the button of a one-letter name.
    if (kind == KeyKind::kEdited && character == 0) return;
    ui::Window* modal = manager.topModal();
    auto* button = modal ? dynamic_cast<RDisableButton*>(modal->findByName(buttonName)) : nullptr;
    if (!button) return;
    const auto d = trimBlanks(label()).size();
    const bool erasing = kind == KeyKind::kEdited;
    // With one character left, an erasing key counts as emptying the text: "a" (d = 1) plus
    // backspace disables, "ab" (d = 2) does not. From blank, only an accepted character other than
    // a space enables.
    const bool keepsText = d > 0 ? d > 1 || !erasing : accepted && !erasing;
    button->setDisabled(!(keepsText && (d > 0 || character != kSpace)));
}

std::string RTextEditDisable::describe() const {
    return ui::TextEditWindow::describe() + " disable=\"" + buttonName + "\"";
}

}  // namespace kestrel::games::zephyr
