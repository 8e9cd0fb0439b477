/*
 * Stores a type name and a label for a window without behaviour of its own, and decides once, from
 * the name, whether it reports having a label.
 */
#include "ui/placeholder_window.h"

#include <algorithm>

#include "ui/style.h"

namespace kestrel::ui {
namespace {

constexpr std::string_view kLabelledTypes[] = {"Text", "TightText", "TextEdit", "Button"};

}  // namespace

PlaceholderWindow::PlaceholderWindow(WindowManager& owner, std::string type)
    : Window(owner),
      typeName_(type.empty() ? "Window" : std::move(type)),
      labelled_(std::find(std::begin(kLabelledTypes), std::end(kLabelledTypes), typeName_) !=
                std::end(kLabelledTypes)) {}

std::string_view PlaceholderWindow::typeName() const {
    return typeName_;
}

void PlaceholderWindow::init(const Style& style) {
    Window::init(style);
    // The text is kept even for types that report no label.
    if (auto text = style.string("label")) labelText_ = std::move(*text);
}

bool PlaceholderWindow::hasLabel() const {
    return labelled_;
}

const std::string& PlaceholderWindow::label() const {
    return labelText_;
}

void PlaceholderWindow::setLabel(std::string text) {
    labelText_ = std::move(text);
}

}  // namespace kestrel::ui
