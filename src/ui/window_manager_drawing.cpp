/*
 * Paints the modals from the bottom of the stack to the top, so that later ones cover earlier
 * ones. Each window draws itself, then its children from last to first, then its overlay, and
 * hands its own origin and visible part down as the context for the next level.
 */
#include "base/numbers.h"
#include "gfx/renderer.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

/// Indices, because a window may change the tree while it draws.
void drawChildrenBackToFront(Window& window, const DrawContext& context) {
    for (std::size_t index = window.children.size(); index-- > 0;) {
        // A drawn child may have removed its siblings: of three children, if drawing index 2
        // removes two, index 1 is skipped and index 0 still drawn.
        if (index < window.children.size()) WindowManager::drawWindow(*window.children[index], context);
    }
}

}  // namespace

void WindowManager::draw(gfx::Renderer& renderer) {
    DrawContext root{&renderer};
    for (std::size_t index = 0; index < modalStack().size(); ++index) drawWindow(*modalStack()[index], root);
    if (postDrawHook) postDrawHook(root);
}

void WindowManager::drawWindow(Window& window, const DrawContext& parentContext) {
    if (!window.isVisible()) return;
    // Window rectangles are relative to the parent. The float origin is clamped to an integer and
    // added with saturation, so huge offsets stop at the limit and do not overflow.
    const gfx::RectI area{saturatingAdd(saturate(parentContext.originX), window.rect.x),
                          saturatingAdd(saturate(parentContext.originY), window.rect.y), window.rect.w, window.rect.h};
    const gfx::RectI visiblePart = gfx::intersection(area, parentContext.clip);
    if (visiblePart.empty()) return;

    gfx::Renderer& renderer = *parentContext.renderer;
    DrawContext context{&renderer, static_cast<float>(area.x), static_cast<float>(area.y), window.alpha, visiblePart};
    renderer.pushClip(area);
    window.draw(context);
    if (window.hasUnclippedLayer()) {
        // The window's own clip is lifted for this layer alone. It must be pushed again, both to
        // clip the children and to balance the last popClip.
        renderer.popClip();
        window.drawUnclipped(context);
        renderer.pushClip(area);
    }
    drawChildrenBackToFront(window, context);
    window.drawOverlay(context);
    renderer.popClip();
}

}  // namespace kestrel::ui
