#pragma once

#include <memory>
#include <string>

#include "sdk/sprite/sprite.h"

namespace kestrel::gfx::text {
struct Layout;
}

namespace kestrel::sdk {

/// A sprite that shows a laid-out text, which it moves and fades but neither scales nor turns.
class TextSprite : public Sprite {
public:
    TextSprite(int initialLayer, std::string initialName, std::unique_ptr<gfx::text::Layout> text, int alignment,
               int width, int height);
    ~TextSprite() override;

    void draw(gfx::Renderer& renderer, const SpriteTransform& parentTransform) override;

    /// May be replaced at any time; null shows no text.
    std::unique_ptr<gfx::text::Layout> layout;
    /// The text's alignment flags; they say which point of the box lies at the sprite's position.
    int align;
    int boxWidth;
    int boxHeight;

private:
    gfx::PointF boxOrigin() const;
};

}  // namespace kestrel::sdk
