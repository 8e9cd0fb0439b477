/*
 * Draws a coloured panel and, in a separate unclipped pass, a border around it. The style is read
 * after the children exist, because the alpha of the colour is pushed down into them.
 */
#include "ui/widgets/hsq_window.h"

#include "base/format.h"
#include "base/numbers.h"
#include "gfx/renderer.h"
#include "gfx/sprite_sheet.h"
#include "gfx/sprite_sheet_cache.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/widgets/panel_border.h"
#include "ui/window_manager.h"

namespace kestrel::ui {

HSQWindow::HSQWindow(WindowManager& owner) : Window(owner) {
    alpha = 0;
}

void HSQWindow::postChildrenInit(const Style& style) {
    Window::postChildrenInit(style);
    swallowMouse_ = style.boolean("swallowmouse").value_or(false);
    const std::string frameName = style.string("frame").value_or("");
    color_ = readColor(style, "color").value_or(color_);
    fill_ = style.boolean("fill").value_or(fill_);

    // An alpha outside 0 to 1 leaves the opacity of panel and children alone. Without a "color"
    // the default alpha of 0 passes this test, so the children turn transparent too.
    if (color_.a >= 0 && color_.a <= 1) {
        alpha = color_.a;
        for (const auto& child : children) child->setAlphaTree(color_.a);
    }
    if (!frameName.empty()) loadFrame(frameName);
}

void HSQWindow::loadFrame(const std::string& frameName) {
    // The extension may stand anywhere in the name: "box" loads box.xml, and "box.xml" stays as it
    // is.
    const bool hasExtension = frameName.find(".xml") != std::string::npos;
    frameSheet_ = manager.loadSheet(hasExtension ? frameName : frameName + ".xml");
    // The key contains the frame name, so panels that share a bad frame do not each log it.
    if (!frameSheet_ && manager.reportedKeys.first("HSQWindow.frame:" + frameName)) {
        manager.logError("[frame] '" + frameName + "' is not a sprite sheet; the border is not drawn");
    }
}

void HSQWindow::draw(DrawContext& context) {
    if (fill_ && context.alpha > 0) {
        // The opacity comes from the context, since postChildrenInit() has already put color_.a
        // into the window's alpha.
        context.renderer->fillRect(context.onCanvas(localRect()), {color_.r, color_.g, color_.b, context.alpha});
    }
}

void HSQWindow::drawUnclipped(DrawContext& context) {
    if (frameSheet_ && context.alpha > 0) {
        const gfx::RectI box{saturate(context.originX), saturate(context.originY), rect.w, rect.h};
        drawBorder(*frameSheet_, context, box);
    }
}

std::string HSQWindow::describe() const {
    return format(" color=%.2f,%.2f,%.2f,%.2f%s%s", color_.r, color_.g, color_.b, color_.a,
                  swallowMouse_ ? " swallowmouse" : "", fill_ ? "" : " nofill");
}

}  // namespace kestrel::ui
