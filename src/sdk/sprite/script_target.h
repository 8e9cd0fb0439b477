#pragma once

#include <memory>

namespace kestrel::gfx {
struct SpriteSheet;
}

namespace kestrel::sdk {

/// What a sprite's animation script drives. Every operation may be called from inside that script, so none may
/// destroy it.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    /// Null when there is none.
    virtual const gfx::SpriteSheet* sheet() const = 0;
    virtual void setSheet(std::shared_ptr<gfx::SpriteSheet> newSheet) = 0;
    virtual void setCurrentFrame(int index) = 0;
    virtual void setAlpha(float opacity) = 0;
    virtual void setLayer(int newLayer) = 0;
    virtual void removeSprite() = 0;

    /// `depth` is the number of generations of children that are included.
    virtual void pause(bool paused, int depth, double now) = 0;
    virtual bool isPlaying(int depth) const = 0;
};

/// The depth that reaches every descendant, as any negative one does.
inline constexpr int kWholeSubtree = -1;

/// What a depth other than 0 leaves for the children.
constexpr int childDepth(int depth) {
    return depth < 0 ? kWholeSubtree : depth - 1;
}

}  // namespace kestrel::sdk
