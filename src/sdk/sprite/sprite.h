#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/geometry.h"
#include "sdk/sprite/script_target.h"
#include "sdk/sprite/sprite_script_env.h"

namespace kestrel::gfx {
class Renderer;
class TextureCache;
struct SpriteFrame;
struct Texture;
}  // namespace kestrel::gfx

namespace kestrel::sdk {

class SpriteScript;

/// Where a parent's origin lies on the canvas, and what it hands down to its children.
struct SpriteTransform {
    float x = 0;
    float y = 0;
    float scale = 1;
    /// Degrees, clockwise.
    float rotation = 0;
    float alpha = 1;
};

/// A node of a scene. It shows the current frame of its sheet, or else its texture, with its anchor at its position.
/// Children of a negative layer are drawn behind it, the others in front; equal layers keep the order of adding.
class Sprite : public ScriptTarget {
public:
    using Children = std::vector<std::unique_ptr<Sprite>>;

    Sprite(int initialLayer, std::string initialName);
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    std::string name;
    /// In the parent's coordinates.
    float x = 0;
    float y = 0;
    /// A negative scale turns the picture by 180 degrees.
    float scale = 1;
    /// Degrees, clockwise.
    float rotation = 0;
    /// Unlike `alpha`, the tint does not reach the children.
    gfx::Color tint;
    float alpha = 1;
    bool visible = true;
    bool flipX = false;
    /// Anchors a texture at its top-left corner instead of its centre. A frame brings its own anchor.
    bool topLeftAnchor = false;
    /// A removed sprite stays in the tree until its owner takes it out, but is not drawn, hit or counted.
    bool removed = false;
    std::shared_ptr<gfx::Texture> texture;
    /// Past the end it shows the last frame; below 0 it shows `texture`.
    int frame = 0;

    gfx::PointF position() const { return {x, y}; }
    void setPosition(gfx::PointF point) {
        x = point.x;
        y = point.y;
    }

    int layer() const { return layer_; }
    Sprite* parent() const { return parent_; }
    const Children& children() const { return children_; }
    const std::shared_ptr<gfx::SpriteSheet>& sharedSheet() const { return sheet_; }

    template <std::derived_from<Sprite> Child>
    Child* addChild(std::unique_ptr<Child> child) {
        Child* added = child.get();
        adopt(std::move(child));
        return added;
    }
    /// Null when it is not a child of this sprite.
    std::unique_ptr<Sprite> detachChild(const Sprite* child);
    void removeChild(const Sprite* child) { detachChild(child); }
    void removeChildren() { children_.clear(); }
    /// Restores the layer order of the whole subtree after `setLayer`; the tree's owner calls it before drawing.
    void sortChildren();

    const gfx::SpriteFrame* currentFrame() const;
    /// From the picture's top-left corner.
    gfx::PointF anchor() const;
    /// The picture's size, at (0, 0).
    gfx::RectI localRect() const;

    /// Both work in the parent's coordinates and ignore rotation, flipping and children.
    gfx::RectF bounds() const;
    bool hitTest(gfx::PointF point) const;

    /// Whether the subtree's alpha at a point in the parent's coordinates reaches `threshold`, from 0 to 255.
    bool isOpaqueAt(gfx::PointF point, gfx::TextureCache& textures, int threshold) const;
    /// The subtree's opacity at a point of the canvas.
    float alphaAt(gfx::PointF point, const SpriteTransform& parentTransform, gfx::TextureCache& textures) const;

    /// What this sprite is drawn with and hands to its children.
    SpriteTransform childTransform(const SpriteTransform& parentTransform) const;
    virtual void draw(gfx::Renderer& renderer, const SpriteTransform& parentTransform);

    /// The shown sprites of the subtree, this one included, whose names begin with `prefix`.
    int countNamed(std::string_view prefix) const;
    /// Appends a line for each sprite of the subtree, shown or not.
    void dumpTree(std::string& out, int depth) const;

    /// Starts a function of the sheet's script; false without a sheet. The `env` of the first call is kept.
    bool runScript(std::string_view function, const SpriteScriptEnv& env, double now);
    /// Advances the scripts of the subtree.
    void updateScripts(double now);
    /// Whether this sprite's own script runs.
    bool isScriptRunning() const;

    const gfx::SpriteSheet* sheet() const override { return sheet_.get(); }
    void setSheet(std::shared_ptr<gfx::SpriteSheet> newSheet) override { sheet_ = std::move(newSheet); }
    void setCurrentFrame(int index) override { frame = index; }
    void setAlpha(float opacity) override { alpha = opacity; }
    void setLayer(int newLayer) override;
    void removeSprite() override { removed = true; }
    void pause(bool paused, int depth, double now) override;
    bool isPlaying(int depth) const override;

protected:
    bool isShown() const { return visible && !removed; }

    /// The parts of `draw`, for a subclass that replaces it. Each takes the result of `childTransform`.
    void drawChildrenBehind(gfx::Renderer& renderer, const SpriteTransform& transform);
    void drawPicture(gfx::Renderer& renderer, const SpriteTransform& transform) const;
    void drawChildrenInFront(gfx::Renderer& renderer, const SpriteTransform& transform);

private:
    struct Picture;

    void adopt(std::unique_ptr<Sprite> child);
    void restoreLayerOrder();
    Children::const_iterator firstChildInFront() const;
    Picture picture() const;
    float pictureAlphaAt(gfx::PointF point, const SpriteTransform& transform, gfx::TextureCache& textures) const;
    std::string dumpLine() const;

    std::shared_ptr<gfx::SpriteSheet> sheet_;
    int layer_;
    bool childrenDirty_ = false;
    Sprite* parent_ = nullptr;
    Children children_;
    std::unique_ptr<SpriteScript> script_;
};

}  // namespace kestrel::sdk
