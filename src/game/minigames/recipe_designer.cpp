/*
 * Connects the design's choices to the bitmaps that show them, and animates a random design.
 * Choosing a layer updates its picture and its highlight in both views. The shuffle goes through
 * the same path on a timer, and leaves the last random choice of each layer standing as the
 * result.
 */
#include "game/minigames/recipe_designer.h"

#include "assets/asset_store.h"
#include "base/format.h"
#include "base/random.h"
#include "gfx/texture_cache.h"
#include "script/script_context.h"
#include "ui/script_sink.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_search.h"

namespace kestrel::game {
namespace {

constexpr int kSpinStepMs = 100;
constexpr int kSpinMs = 2000;

struct SpinRule {
    int layer;
    int settlesAfterMs;
    int lowestIndex;
};
// A layer changes up to and including its settling time: layer 0 for ten steps, from 100 to 1000
// ms. Layer 3 has its last change at 1900 ms, because the timer ends at 2000 before any shuffling.
constexpr SpinRule kSpinRules[] = {{0, 1000, 0}, {1, 1500, 1}, {2, 1800, 2}, {3, kSpinMs, 0}};

struct View {
    const char* prefix;
    double scale;
};
constexpr View kViews[] = {{"option_", 0.5}, {"display_", 1}};

}  // namespace

RecipeDesigner::RecipeDesigner(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner),
      context_(context),
      images_(owner, &context.log),
      open_(owner.openWindows, *this, ui::OpenWindows::Older::kComeBackLater) {}

void RecipeDesigner::setRecipeType(std::string_view type) {
    design_.setOptions(type, context_.assets.listFolder(RecipeDesign::folderOf(type)));
    // The cache keeps the pictures, so that a random design does not stall on decoding them.
    for (int layer = 0; layer < RecipeDesign::kLayerCount; ++layer) {
        for (const std::string& image : design_.options(layer)) {
            if (!image.empty()) images_.findTexture(image);
        }
    }
}

// The result is the wrapped index, which can differ from the one passed in.
int RecipeDesigner::setLayer(int layer, int index) {
    if (!design_.choose(layer, index)) return 0;
    showLayer(layer);
    return design_.chosenIndex(layer);
}

// Resetting the count makes a call during a shuffle start the full time over. Time is counted in
// timer steps, not measured.
void RecipeDesigner::randomDesign() {
    spinMs_ = 0;
    context_.postSoundEvent("randomize");
    manager.addTimer(id, kSpinStepMs, /*catchUp=*/false);
}

bool RecipeDesigner::onTimer() {
    spinMs_ += kSpinStepMs;
    if (spinMs_ >= kSpinMs) return false;

    std::string tints;
    for (const SpinRule& rule : kSpinRules) {
        const int count = static_cast<int>(design_.options(rule.layer).size());
        if (spinMs_ > rule.settlesAfterMs || count == 0) continue;
        setLayer(rule.layer, script::randomInt(context_.random.choices(), rule.lowestIndex, count - 1));
        // The script counts layers from 1, the design from 0.
        tints += format("SetRecipeTint(%d, RandRange(1,100));", rule.layer + 1);
    }
    // The tints run as one script after the loop, and no member is touched afterwards. Without a
    // sink the pictures still change, but not the tints.
    if (!tints.empty() && manager.scriptSink) manager.scriptSink->runString(tints);
    return true;
}

void RecipeDesigner::showLayer(int layer) {
    const std::string image = design_.chosenImage(layer);
    const std::string highlight = image + "_highlight";
    // An option without a highlight file hides the highlight bitmap; otherwise the previous
    // option's highlight would stay on show.
    const bool hasHighlight = !image.empty() && gfx::findImageFile(context_.assets, highlight);
    showPicture("layer", layer, image);
    showPicture("highlight", layer, hasHighlight ? highlight : std::string());
}

void RecipeDesigner::showPicture(std::string_view role, int layer, const std::string& image) {
    for (const View& view : kViews) {
        auto* bitmap = ui::findAs<ui::BitmapWindow>(*this, view.prefix + std::string(role) + std::to_string(layer));
        // A layout may leave out any of these bitmaps.
        if (!bitmap) continue;
        bitmap->setVisible(!image.empty());
        if (!image.empty()) bitmap->setImage(image, view.scale);
    }
}

std::string RecipeDesigner::describe() const {
    std::string text;
    for (int layer = 0; layer < RecipeDesign::kLayerCount; ++layer) {
        text += format(" layer%d=%d/%zu", layer + 1, design_.chosenIndex(layer), design_.options(layer).size());
    }
    return text;
}

}  // namespace kestrel::game
