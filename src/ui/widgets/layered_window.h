#pragma once

#include <memory>
#include <vector>

#include "ui/window.h"

namespace kestrel::ui {

/// Shows one numbered group of its children at a time. A new child joins the current layer.
class LayeredWindow : public Window {
public:
    /// Shows layer 0, and lets the children added from then on join every layer.
    static constexpr int kAllLayers = -1;

    LayeredWindow(WindowManager& owner, int layerCount);

    /// Does nothing when `layer` is current already. A layer past the last shows no child.
    void selectLayer(int layer);
    int currentLayer() const { return currentLayer_; }

    Window* addChild(std::unique_ptr<Window> child) override;

protected:
    /// Shows an existing child in one more layer.
    void shareWithLayer(const Window& child, int layer);

private:
    bool hasLayer(int layer) const { return layer >= 0 && layer < std::ssize(layers_); }

    int currentLayer_ = 0;
    std::vector<std::vector<WindowId>> layers_;
};

}  // namespace kestrel::ui
