#pragma once

#include <string>
#include <string_view>

#include "game/minigames/recipe_design.h"
#include "game/scene/sprite_image_cache.h"
#include "ui/open_windows.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// Shows a `RecipeDesign` in the bitmaps among its descendants: layer 0 in "display_layer0" and "display_highlight0",
/// and at half the size in "option_layer0" and "option_highlight0". It draws nothing itself.
class RecipeDesigner : public ui::Window {
public:
    RecipeDesigner(ui::WindowManager& owner, script::ScriptContext& context);

    /// Finds the type's options and loads their pictures. What is shown stays.
    void setRecipeType(std::string_view type);
    /// Chooses and shows an option, and gives its index; 0 for a layer without options.
    int setLayer(int layer, int index);
    /// Shuffles the layers for two seconds; they settle one after another.
    void randomDesign();
    std::string layerImage(int layer) const { return design_.appearanceName(layer); }

    std::string_view typeName() const override { return "RecipeDesigner"; }
    bool onTimer() override;
    std::string describe() const override;

private:
    void showLayer(int layer);
    void showPicture(std::string_view role, int layer, const std::string& image);

    script::ScriptContext& context_;
    SpriteImageCache images_;
    RecipeDesign design_;
    int spinMs_ = 0;
    ui::OpenWindows::Entry open_;
};

}  // namespace kestrel::game
