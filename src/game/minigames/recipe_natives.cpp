/*
 * Lets scripts drive the open recipe designer and colour bitmaps and rectangles in the top modal
 * window. The designer natives read their arguments, look up the window and pass the call on;
 * without a window they do nothing or return a neutral value. The colour natives share one table
 * reader but differ in what a missing channel means.
 */
#include "game/minigames/minigame_natives.h"

#include "game/minigames/recipe_designer.h"
#include "game/native_target.h"
#include "game/window_types.h"
#include "script/window_argument.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/rectangle_window.h"

namespace kestrel::script {
namespace {

game::RecipeDesigner* openDesigner(NativeCall& call) {
    return game::openWindowFor<game::RecipeDesigner>(call, "RecipeDesigner window");
}

int randomDesign(NativeCall& call) {
    if (game::RecipeDesigner* designer = openDesigner(call)) designer->randomDesign();
    return 0;
}

int setRecipeType(NativeCall& call) {
    const std::string type = call.string(1);
    if (game::RecipeDesigner* designer = openDesigner(call)) designer->setRecipeType(type);
    return 0;
}

// Layers and indices count from 0 here. A result of 0 can mean the first option, a layer without
// options or no designer.
int setLayer(NativeCall& call) {
    const int layer = call.integer(1);
    const int index = call.integer(2);
    game::RecipeDesigner* designer = openDesigner(call);
    return call.results(designer ? designer->setLayer(layer, index) : 0);
}

int getLayerImage(NativeCall& call) {
    const int layer = call.integer(1);
    const game::RecipeDesigner* designer = openDesigner(call);
    return call.results(designer ? designer->layerImage(layer) : std::string());
}

// Reads red, green, blue and alpha from entries 1 to 4. For a table holding just 0.5, a fallback
// of 1 gives (0.5, 1, 1, 1), while 0 gives (0.5, 0, 0, 0), which is fully transparent.
gfx::Color readColor(const LuaValue& table, double fallback) {
    const auto channel = [&](int index) { return static_cast<float>(table.raw(index).number().value_or(fallback)); };
    return {channel(1), channel(2), channel(3), channel(4)};
}

int btSetTint(NativeCall& call) {
    auto* bitmap = inTopModal<ui::BitmapTintWindow>(call);
    const LuaValue colour = call.table(2);
    if (bitmap && colour.isTable()) bitmap->setTint(readColor(colour, 1));
    return 0;
}

int setRectangleColor(NativeCall& call) {
    auto* rectangle = inTopModal<ui::RectangleWindow>(call);
    const LuaValue colour = call.table(2);
    if (rectangle && colour.isTable()) rectangle->setColor(readColor(colour, 0));
    return 0;
}

constexpr Native kRecipeNatives[] = {
    {"RandomDesign", randomDesign},   {"SetRecipeType", setRecipeType}, {"SetLayer", setLayer},
    {"GetLayerImage", getLayerImage}, {"BTSetTint", btSetTint},         {"SetRectangleColor", setRectangleColor},
};

}  // namespace

void registerRecipeNatives(lua_State* L, ScriptContext& context) {
    // The reference wrapper hands the designer this very context, which must outlive the windows
    // made with it.
    registerWindowType<game::RecipeDesigner>(context, "RecipeDesigner", std::ref(context));
    registerNatives(L, context, kRecipeNatives);
}

}  // namespace kestrel::script
