/*
 * Draws a sprite and its subtree: children with negative layers, then the own image, then the
 * other children, with effect hooks in between. State flows downwards by value: draw combines the
 * parent's state with the sprite's own and hands the result to drawSelf and, without the blend, to
 * the children.
 */
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/image_rect.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/sprites/sprite.h"
#include "gfx/quad.h"
#include "gfx/renderer.h"

namespace kestrel::games::zephyr {

void VSprite::drawSelf(gfx::Renderer& renderer, const SpriteDrawState& ownState) {
    ImageRect shown;
    if (!imageRectOf(*this, ownState.flips, shown)) return;
    float frameAlpha = 1;
    Mat3 matrix = ownState.matrix;
    // A single image has no frame record, so it keeps a frame alpha of 1 and the plain matrix.
    if (const gfx::SpriteFrame* record = sheetRef ? currentFrameRecord() : nullptr) {
        frameAlpha = record->alpha;
        if (record->hasTransform) {
            const auto& t = record->transform;
            matrix = Mat3{{t[0], t[1], 0, t[2], t[3], 0, t[4], t[5], 1}}.multiply(ownState.matrix);
        }
    }
    if (scene) scene->noteTexture(*shown.texture);

    // Opacities multiply: 0.5 for the frame, 0.8 for the state and 1 for the tint give 0.4.
    const gfx::Color colour{tint.r, tint.g, tint.b, frameAlpha * ownState.alpha * tint.a};
    gfx::Quad quad =
        gfx::buildTexturedQuad(shown.source, shown.destination(), shown.texture->width, shown.texture->height, colour,
                               0, {}, (ownState.flips & kFlipHorizontal) != 0, (ownState.flips & kFlipVertical) != 0);
    for (gfx::Vertex& vertex : quad) vertex.position = matrix.apply(vertex.position);
    renderer.drawGeometry(shown.texture, quad, gfx::kQuadIndices,
                          isAdditiveBlend(ownState.blend) ? gfx::BlendMode::Additive : gfx::BlendMode::Normal);
}

void VSprite::draw(gfx::Renderer& renderer, const SpriteDrawState& parentState) {
    if (!visible) return;
    DrawHookRecord record{renderer, parentState, combineState(parentState)};
    runEffectHooks(EffectHook::kBeforeTransform, record);
    // Computed again, as a hook may have moved or scaled the sprite. A hook has to change the
    // sprite itself, since what it writes to record.ownState is overwritten here.
    record.ownState = combineState(parentState);

    // A parent's blend is never inherited.
    SpriteDrawState childState = record.ownState;
    childState.blend = kNoBlend;

    // Held, as an effect hook or a child may change the list.
    const std::vector<std::shared_ptr<VSprite>> held = children;
    std::size_t next = 0;
    // Relies on the ascending order from sortChildren: layers -2, -1, 0, 3 put two children behind
    // the image and two in front.
    for (; next < held.size() && held[next]->layer < 0; ++next) held[next]->draw(renderer, childState);

    if (selfDrawn) {
        runEffectHooks(EffectHook::kBeforeImage, record);
        // Changes made by these hooks reach the own image but not the children's state, which was
        // fixed above.
        record.ownState = combineState(parentState);
        drawSelf(renderer, record.ownState);
        runEffectHooks(EffectHook::kAfterImage, record);
    }
    for (; next < held.size(); ++next) held[next]->draw(renderer, childState);
    runEffectHooks(EffectHook::kAfterChildren, record);
}

}  // namespace kestrel::games::zephyr
