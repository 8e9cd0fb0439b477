#pragma once

#include <memory>
#include <set>
#include <vector>

#include "games/zephyr/sprites/draw_state.h"
#include "games/zephyr/sprites/listener.h"

namespace kestrel::gfx {
class Renderer;
}
namespace kestrel::ui {
class Style;
}

namespace kestrel::games::zephyr {

class VSprite;

/// What a sprite hands its effects' drawing hooks. `ownState` is current at each hook.
struct DrawHookRecord {
    gfx::Renderer& renderer;
    SpriteDrawState parentState;
    SpriteDrawState ownState;
};

/// A timed change to how sprites are drawn or where they are. One effect may be attached to many sprites; the scene
/// updates it once per tick, and each sprite that holds it runs its drawing hooks. Made with `std::make_shared`.
class SpriteEffect {
public:
    SpriteEffect();
    virtual ~SpriteEffect() = default;
    SpriteEffect(const SpriteEffect&) = delete;
    SpriteEffect& operator=(const SpriteEffect&) = delete;

    virtual void attach(VSprite& sprite);
    virtual void detach(VSprite& sprite);
    virtual bool isActive() const { return active; }
    /// Also once no sprite holds it.
    virtual bool isFinished() const { return finished || attachCount <= 0; }
    /// Switches to the ending behaviour.
    virtual void stop() { active = false; }
    /// Always true.
    virtual bool update(double now);
    virtual void beforeImage(VSprite&, DrawHookRecord&) {}
    virtual void afterImage(VSprite&, DrawHookRecord&) {}
    virtual void beforeTransform(VSprite&, DrawHookRecord&) {}
    virtual void afterChildren(VSprite&, DrawHookRecord&) {}

    bool active = true;
    bool finished = false;
    const int id;
    int attachCount = 0;
    /// Reaches every descendant of a sprite that it is added to.
    bool propagates = false;
    bool timeValid = false;
    double lastTime = 0;

protected:
    /// The time since the last update (0 for the first), which becomes `now`.
    double advance(double now);
};

/// Fades a sprite in or out; while attached it owns the sprite's alpha.
class AlphaEffect : public SpriteEffect {
public:
    /// A negative `startAlpha` is 0 for a fade-in and 1 for a fade-out.
    AlphaEffect(bool fadeIn, float maxAlpha, double durationMs, float startAlpha, double delayMs);

    void attach(VSprite& sprite) override;
    bool update(double now) override;
    void beforeImage(VSprite& sprite, DrawHookRecord& record) override;
    void afterImage(VSprite& sprite, DrawHookRecord& record) override;

    bool fadeIn;
    float maxAlpha;
    double duration;
    float currentAlpha;
    double delay;
};

/// A pulsing additive copy of the sprite's image, up in even cycles and down in odd ones. Propagates.
class GlowEffect : public SpriteEffect {
public:
    /// `maxCycles` 0 pulses until stopped; `accel` speeds the phase up over time.
    GlowEffect(float maxGlow, double periodMs, float maxCycles, float accel);

    bool update(double now) override;
    void afterImage(VSprite& sprite, DrawHookRecord& record) override;

    float maxGlow;
    double period;
    float maxCycles;
    float accel;
    double phase = 0;
    float glow = 0;
};

/// Glows while the pointer is on the sprite: full in 100 ms, gone in 100 ms.
class HoverGlow : public SpriteEffect {
public:
    /// Tells its glow when the pointer enters and leaves.
    class Hover : public SpriteListener {
    public:
        explicit Hover(HoverGlow* glowOwner) : owner(glowOwner) {}
        void onEnter(VSprite&) override;
        void onLeave(VSprite&) override;

        HoverGlow* owner;
    };

    HoverGlow(float maxGlow, bool propagate, bool spreadX, bool spreadY);
    ~HoverGlow() override;

    void attach(VSprite& sprite) override;
    void detach(VSprite& sprite) override;
    bool update(double now) override;
    void afterImage(VSprite& sprite, DrawHookRecord& record) override;

    float maxGlow;
    bool spreadX;
    bool spreadY;
    bool hovered = false;
    float glow = 0;
    std::shared_ptr<Hover> listener;
};

/// Moves a sprite from where it stood at its attach to a target. The move shows only while the sprite is drawn.
class SpriteMove : public SpriteEffect {
public:
    /// `accel` 0 is linear, 2 pure acceleration.
    SpriteMove(gfx::PointF target, double durationMs, float accel, double delayMs);

    void attach(VSprite& sprite) override;
    bool update(double now) override;
    void beforeTransform(VSprite& sprite, DrawHookRecord& record) override;

    gfx::PointF target;
    double duration;
    float accel;
    double delay;
    gfx::PointF start;
    double elapsedTotal = 0;
    float progress = 0;
};

/// Blends the tint of a sprite's image toward a colour while the image is drawn. Propagates.
class TintEffect : public SpriteEffect {
public:
    /// `target` may be negative.
    TintEffect(gfx::Color colour, float target, double durationMs, float startFactor);

    bool update(double now) override;
    void beforeImage(VSprite& sprite, DrawHookRecord& record) override;
    void afterImage(VSprite& sprite, DrawHookRecord& record) override;

    gfx::Color colour;
    float target;
    double duration;
    float factor;
    int nesting = 0;
    gfx::Color savedTint;
};

enum class WipeDirection : int { kDown = 0, kUp = 1, kRight = 2, kLeft = 3 };

/// Reveals or hides a sprite and its subtree behind a growing clip.
class WipeEffect : public SpriteEffect {
public:
    WipeEffect(WipeDirection direction, bool wipeIn, double durationMs);

    bool update(double now) override;
    void beforeTransform(VSprite& sprite, DrawHookRecord& record) override;
    void afterChildren(VSprite& sprite, DrawHookRecord& record) override;

    WipeDirection direction;
    bool wipeIn;
    double duration;
    float progress = 0;
    /// The sprites whose clip is pushed: one wipe on a parent and its child pushes two.
    std::set<const VSprite*> clipPushed;
};

/// The clip of a wipe at `progress` over `bounds`.
gfx::RectF wipeClip(const gfx::RectF& bounds, WipeDirection direction, bool wipeIn, float progress);

/// The effects of a scene object's "effects" list, of which only moves are known.
std::vector<std::shared_ptr<SpriteEffect>> readTableEffects(const ui::Style& description);

}  // namespace kestrel::games::zephyr
