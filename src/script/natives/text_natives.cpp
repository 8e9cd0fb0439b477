/*
 * Sets one text on the labels of several layers of a window, and connects the window manager to
 * the context's string table and assets through two lookup hooks.
 */
#include "assets/asset_store.h"
#include "script/native.h"
#include "script/natives/natives.h"
#include "script/window_argument.h"
#include "ui/widgets/layered_window.h"
#include "ui/window_manager.h"

namespace kestrel::script {
namespace {

constexpr int kLabelledLayers = 4;

int setLayeredLabel(NativeCall& call) {
    auto* window = inTopModal<ui::LayeredWindow>(call);
    // Read before the window is tested, so the argument is checked even when no window is found.
    const std::string text = call.string(2);
    if (!window) return 0;

    // The loop has to select a layer before it looks for that layer's label, "label0" to "label3",
    // so the layer on show is remembered here and selected again at the end.
    const int shownLayer = window->currentLayer();
    for (int layer = 0; layer < kLabelledLayers; ++layer) {
        window->selectLayer(layer);
        ui::Window* label = window->findByName(format("label%d", layer));
        // The search can return the window itself when it bears the label's name, and its own
        // label must stay as it is.
        if (label != window) ui::setWindowLabel(label, text);
    }
    window->selectLayer(shownLayer);
    return 0;
}

}  // namespace

void registerTextNatives(lua_State* L, ScriptContext& context) {
    registerNative(L, context, "SetLayeredLabel", setLayeredLabel);
    // Both hooks hold the context by reference, so it must outlive their use by the window
    // manager.
    context.windows.textLookup = [&context](const std::string& key) { return context.strings.format(key); };
    context.windows.optionalTextLookup = [&context](const std::string& path) { return context.assets.readText(path); };
}

}  // namespace kestrel::script
