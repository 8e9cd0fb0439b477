/*
 * Draws a laid-out text between the child sprites behind it and those in front. The children
 * inherit the full transform, scale and rotation included, while the text gets only a canvas
 * position and an opacity.
 */
#include "sdk/sprite/text_sprite.h"

#include <utility>

#include "gfx/text/draw_text.h"
#include "gfx/text/layout.h"

namespace kestrel::sdk {

TextSprite::TextSprite(int initialLayer, std::string initialName, std::unique_ptr<gfx::text::Layout> text,
                       int alignment, int width, int height)
    : Sprite(initialLayer, std::move(initialName)),
      layout(std::move(text)),
      align(alignment),
      boxWidth(width),
      boxHeight(height) {}

TextSprite::~TextSprite() = default;

// The alignment offset is still in the parent's units here, so `draw` scales it together with the
// position: under a parent scale of 2, a 10-unit offset becomes 20 on the canvas.
gfx::PointF TextSprite::boxOrigin() const {
    return position() - gfx::text::alignedOffset(align, gfx::toPointF(boxWidth, boxHeight));
}

void TextSprite::draw(gfx::Renderer& renderer, const SpriteTransform& parentTransform) {
    if (!isShown()) return;
    const auto onCanvas = [&](gfx::PointF point) {
        return gfx::PointF{parentTransform.x, parentTransform.y} + point * parentTransform.scale;
    };
    const gfx::PointF origin = onCanvas(position());
    const SpriteTransform transform{origin.x, origin.y, parentTransform.scale * scale, parentTransform.rotation,
                                    parentTransform.alpha * alpha};
    drawChildrenBehind(renderer, transform);
    // `tint.a` fades the text alone, since the children's transform leaves it out.
    if (layout) gfx::text::drawText(*layout, renderer, onCanvas(boxOrigin()), transform.alpha * tint.a);
    drawChildrenInFront(renderer, transform);
}

}  // namespace kestrel::sdk
