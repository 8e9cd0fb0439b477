/*
 * Keeps a list of child ids per layer and sets the children's visibility from the list of the
 * layer selected. A child may stand in several lists, and ids, unlike pointers, cannot dangle when
 * a child goes away.
 */
#include "ui/widgets/layered_window.h"

#include <algorithm>

namespace kestrel::ui {
namespace {

bool lists(const std::vector<WindowId>& layer, const Window& child) {
    return std::ranges::find(layer, child.id) != layer.end();
}

}  // namespace

LayeredWindow::LayeredWindow(WindowManager& owner, int layerCount) : Window(owner), layers_(std::max(layerCount, 0)) {}

void LayeredWindow::selectLayer(int layer) {
    if (layer == currentLayer_) return;
    currentLayer_ = layer;
    // kAllLayers shows layer 0, but currentLayer_ stays negative, which is how addChild() knows to
    // enter a new child in all the lists.
    const int shown = std::max(layer, 0);
    for (const auto& child : children) child->setVisible(hasLayer(shown) && lists(layers_[shown], *child));
}

Window* LayeredWindow::addChild(std::unique_ptr<Window> child) {
    Window* added = Window::addChild(std::move(child));
    if (currentLayer_ < 0) {
        for (std::vector<WindowId>& layer : layers_) layer.push_back(added->id);
    } else {
        shareWithLayer(*added, currentLayer_);
    }
    return added;
}

void LayeredWindow::shareWithLayer(const Window& child, int layer) {
    if (hasLayer(layer) && !lists(layers_[layer], child)) layers_[layer].push_back(child.id);
}

}  // namespace kestrel::ui
