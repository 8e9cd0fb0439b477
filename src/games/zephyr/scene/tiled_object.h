#pragma once

#include <array>
#include <memory>
#include <string>

#include "games/zephyr/scene/object.h"

namespace kestrel::games::zephyr {

/// One of the nine pieces of a box: where it comes from in the image and where it stands in the box.
struct NinePatch {
    float srcX = 0;
    float srcY = 0;
    float srcW = 0;
    float srcH = 0;
    /// The piece's centre in the box.
    float centerX = 0;
    float centerY = 0;
    float scaleX = 1;
    float scaleY = 1;
    /// Only pieces with a source of some size are drawn.
    bool drawn = false;
};

/// The corners, then the edges, then the centre, for an image of W x H drawn as a box of w x h with those margins.
std::array<NinePatch, 9> buildNinePatch(float imageW, float imageH, float boxW, float boxH, float x1, float x2,
                                        float y1, float y2);

/// A scene object that draws its current image as a box of any size: corners unscaled, edges stretched along their
/// length, the centre stretched both ways. The box's top-left corner is at the sprite's position. It draws and takes
/// hits only while both sides are positive.
class TiledObject : public VObject {
public:
    TiledObject(script::ScriptContext& runContext, const std::string& objectName, std::string objectType)
        : VObject(runContext, objectName, std::move(objectType)) {}

    const char* className() const override { return "VTiledObject"; }
    void loadFromTable(const StyleChain& chain) override;
    /// Shows the "background" asset.
    void finishLoad() override;
    void copyInto(VSprite& target) override;
    void drawSelf(gfx::Renderer& renderer, const SpriteDrawState& ownState) override;
    bool hitTestSelf(PointI point, const SpriteDrawState& ownState, int threshold) override;
    gfx::RectF localBounds(const SpriteDrawState& ownState) override;

    bool hasBox() const { return w > 0 && h > 0; }

    int x1 = 0;
    int x2 = 0;
    int y1 = 0;
    int y2 = 0;
    int w = 0;
    int h = 0;
};

std::shared_ptr<TiledObject> makeTiledObject(script::ScriptContext& context, const std::string& name,
                                             const std::string& type);

}  // namespace kestrel::games::zephyr
