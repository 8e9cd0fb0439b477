#pragma once

#include "ui/window.h"

namespace kestrel::ui {

/// The plain type "Window", and the stand-in for every type that has no factory. It keeps the name, the geometry and
/// the label, so that scripts and tests still find what they built.
class PlaceholderWindow : public Window {
public:
    /// An empty `type` stands for "Window".
    PlaceholderWindow(WindowManager& owner, std::string type);

    std::string_view typeName() const override;
    void init(const Style& style) override;
    bool hasLabel() const override;
    const std::string& label() const override;
    void setLabel(std::string text) override;

private:
    std::string typeName_;
    std::string labelText_;
    bool labelled_;
};

}  // namespace kestrel::ui
