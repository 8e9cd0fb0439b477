#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/zephyr/sprites/draw_state.h"
#include "gfx/sprite_sheet.h"
#include "sdk/sprite/script_target.h"
#include "sdk/sprite/sprite_script.h"

namespace kestrel::gfx {
class Renderer;
}
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

class SpriteEffect;
class SpriteListener;
class SpriteScene;
struct DrawHookRecord;

/// What a mouse event is, as `VSprite::sendMouseEvent` takes it.
enum class MouseEvent : int {
    kPress = 0,
    kMove = 1,
    kRelease = 2,
    kClick = 4,
    kEnter = 8,
    kLeave = 16,
    kDrag = 32,
};

/// When an effect's drawing hook runs; the first two in ascending effect id, the others in descending.
enum class EffectHook { kBeforeTransform, kBeforeImage, kAfterImage, kAfterChildren };

/// A node of the spin-off's scene graph: a sprite with its children, transform, image (a sheet's frame or a single
/// texture), animation script, effects and mouse listeners.
///
/// Always owned through a `shared_ptr` (make it with `std::make_shared`): event delivery, hit searches and removal
/// take a strong reference to the sprite, and throw `std::bad_weak_ptr` for one that is not so owned. A parent owns its
/// children; children and the scene are pointed at raw. Main thread only.
///
/// Its operations are split over files by concern: the tree (sprite.cpp), geometry and hit tests
/// (sprite_geometry.cpp), drawing (sprite_drawing.cpp), animation (sprite_animation.cpp), and effects, listeners and
/// events (sprite_effects.cpp).
class VSprite : public sdk::ScriptTarget, public std::enable_shared_from_this<VSprite> {
public:
    struct EffectUse {
        std::shared_ptr<SpriteEffect> effect;
        int useCount = 0;
    };

    /// `context` outlives the sprite.
    VSprite(script::ScriptContext& context, std::string name);
    ~VSprite() override;
    VSprite(const VSprite&) = delete;
    VSprite& operator=(const VSprite&) = delete;

    // sdk::ScriptTarget

    const gfx::SpriteSheet* sheet() const override { return sheetRef.get(); }
    /// Stops and retires the running script, so a sheet may be changed from inside that script's natives.
    void setSheet(std::shared_ptr<gfx::SpriteSheet> newSheet) override;
    /// Out-of-range frames draw nothing.
    void setCurrentFrame(int index) override { frame = index; }
    void setAlpha(float opacity) override;
    void setLayer(int newLayer) override;
    /// Leaves at the start of the scene's next tick; nothing without a scene.
    void removeSprite() override;
    void pause(bool paused, int depth, double now) override;
    bool isPlaying(int depth) const override;

    virtual const char* className() const { return "VSprite"; }
    virtual void attachScene(SpriteScene* newScene);

    // Animation

    /// An empty name is "DoAnim". The animation that already runs under that name goes on.
    virtual void playAnim(const std::string& animation, bool looping, bool withChildren, double delayMs);
    virtual void stopAnim(bool withChildren);
    /// One scene tick of this sprite and its subtree.
    virtual void tick(bool paused);
    /// A non-looping animation has ended.
    virtual void onAnimDone(const std::string& animation);

    virtual void clearEffects();
    /// Whether the point hits the sprite's own image, or else one of its children to `depth` generations (-1: all).
    virtual bool hitTest(PointI point, const SpriteDrawState& parentState, int threshold, int depth);

    // Mouse; the points are relative to the sprite's own position

    virtual void onMouseEnter() {}
    virtual void onMouseLeave() {}
    virtual void onMousePress(PointI) {}
    virtual void onMouseMove(PointI) {}
    virtual void onMouseRelease(PointI) {}
    virtual void onMouseDrag(PointI) {}
    /// How long the pointer has rested on the sprite.
    virtual void onHoverTime(double) {}
    virtual void onClick() {}

    /// Copies the placement and looks, not the image, script, effects, listeners or children.
    virtual void copyInto(VSprite& target);
    /// Nothing while invisible.
    virtual void draw(gfx::Renderer& renderer, const SpriteDrawState& parentState);
    virtual void drawSelf(gfx::Renderer& renderer, const SpriteDrawState& ownState);
    virtual bool hitTestSelf(PointI point, const SpriteDrawState& ownState, int threshold);

protected:
    // Between the hit test and the bounds, as the virtual operations keep one documented order.
    /// Gives the sprite a fresh script for its sheet, with the spin-off's natives.
    virtual void newScript();

public:
    /// The box of the own image on the canvas; empty when there is nothing to draw.
    virtual gfx::RectF localBounds(const SpriteDrawState& ownState);

    // Tree

    /// Moves the child here from wherever it was, behind the children of its layer.
    void addChild(const std::shared_ptr<VSprite>& child);
    void removeChild(VSprite* child);
    void removeAllChildren();
    void sortChildren();
    /// Depth first, this sprite first; exact names.
    VSprite* findByName(const std::string& wanted);

    // Accessors

    /// Null without a sheet or for a frame out of range.
    const gfx::SpriteFrame* currentFrameRecord() const;
    /// The scene's clock in ms, 0 without a scene.
    double sceneTime() const;
    static bool isAdditiveBlend(int blendValue) { return blendValue == kAdditiveBlend; }

    // Geometry

    SpriteDrawState combineState(const SpriteDrawState& parentState);
    /// The union of the own image and of the visible children to `depth` generations (-1: all).
    gfx::RectF bounds(const SpriteDrawState& parentState, int depth);
    /// The sprite that takes a hit at the point: the last drawn under it, a leaf standing for its parent.
    std::shared_ptr<VSprite> findAt(PointI point, const SpriteDrawState& parentState, int threshold);

    // Image and script

    /// Stops and retires the script; no new script is made.
    void setImage(std::shared_ptr<gfx::Texture> texture);
    void clearImage() { setImage(nullptr); }
    bool runAnimFunction(const std::string& function);
    bool isAnimating() const;
    /// Also tells the script, as `delay(ms)`.
    void setDelay(double ms, bool withChildren);
    /// Ms since the last tick; gaps of 3 s or more count as 0.
    double frameDelta();

    // Effects and listeners

    void addEffect(const std::shared_ptr<SpriteEffect>& effect);
    void removeEffect(SpriteEffect& effect);
    void removeEffectTree(SpriteEffect& effect);
    void dropFinishedEffects();
    std::vector<std::shared_ptr<SpriteEffect>> effectList() const;
    void runEffectHooks(EffectHook hook, DrawHookRecord& record);
    bool hasEffect(const SpriteEffect& effect) const;

    /// Listener changes take effect at the sprite's next tick.
    void addListener(const std::shared_ptr<SpriteListener>& listener);
    void removeListener(const std::shared_ptr<SpriteListener>& listener);
    void updateListeners();

    void sendMouseEvent(MouseEvent kind, PointI point);

    script::ScriptContext& context;
    const int id;
    std::string name;
    VSprite* parent = nullptr;
    SpriteScene* scene = nullptr;
    /// In stable layer order.
    std::vector<std::shared_ptr<VSprite>> children;

    bool visible = true;
    /// Whether the own image is drawn and hit-tested; off, only the children show.
    bool selfDrawn = true;
    /// Whether the sprite takes part in hit tests.
    bool mouse = true;
    /// A hit on a leaf counts for its parent.
    bool leaf = false;
    /// A release is followed by a click.
    bool clickable = false;
    bool hovered = false;
    bool pressed = false;

    /// The number in the name of the next copy.
    unsigned copyCount = 1;
    /// Order among siblings.
    int layer = 0;
    /// The first key of the scene's draw order of its roots.
    int spriteLayer = 0;
    /// Setting these, the scale or `rotation` must set `matrixDirty`.
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    /// Applied before scale and position.
    Mat3 rotation;
    Mat3 localMatrix;
    bool matrixDirty = true;
    /// Kept within 0..1.
    float alpha = 1;
    gfx::Color tint;
    int blend = kNoBlend;
    bool hflip = false;
    bool vflip = false;
    /// When set, these replace the frame's or the image's registration point.
    bool hasRegPoint = false;
    float regX = 0;
    float regY = 0;

    std::shared_ptr<gfx::SpriteSheet> sheetRef;
    /// Used only without a sheet.
    std::shared_ptr<gfx::Texture> image;
    int frame = 0;

    std::unique_ptr<sdk::SpriteScript> animScript;
    /// Runs on every new script.
    std::function<void(sdk::SpriteScript&)> scriptSetup;
    /// A point of the parent's current frame that this sprite stays on.
    std::string anchor;
    std::string animName;
    bool loop = false;
    double pendingDelay = 0;
    double delay = kDefaultDelayMs;
    /// The scene time at which the current pause began; 0 while not paused.
    double pausedSince = 0;
    double lastTick = 0;

    /// By effect id, so in the order the effects were made.
    std::map<int, EffectUse> effects;
    std::vector<std::shared_ptr<SpriteListener>> listeners;
    std::vector<std::shared_ptr<SpriteListener>> listenersToAdd;
    std::vector<std::shared_ptr<SpriteListener>> listenersToRemove;
    /// Replaced scripts, which may still be on the call stack; they go at the next tick.
    std::vector<std::unique_ptr<sdk::SpriteScript>> retiredScripts;

    static constexpr double kDefaultDelayMs = 60;

private:
    void retireScript();
    void followAnchor();
    void tickChildren(bool paused);
    void lowerChildCounts(SpriteEffect& effect);
    void deliverToListeners(MouseEvent kind, PointI point);
};

/// Gaps between two ticks of this length or more count as no time at all.
inline constexpr double kLongestFrameGapMs = 3000;

/// The step from `last` to `now` as sprites count it: 0 for a first step, a step back or a gap of 3 s or more.
double spriteTimeStep(double last, double now);

}  // namespace kestrel::games::zephyr
