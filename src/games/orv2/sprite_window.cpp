/*
 * Shows a single picture or an animation sheet as a window, drawn through one root sprite.
 * postChildrenInit builds the sprite, loads its picture, fits the window around it and then starts
 * the sheet's "DoAnim" script. From then on the timer advances the script on the manager's clock,
 * and draw paints the current state. AnimationWindow only keeps a frame rate and reports it.
 */
#include "games/orv2/sprite_window.h"

#include "base/format.h"
#include "base/numbers.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/texture_cache.h"
#include "script/script_context.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv2 {
namespace {

constexpr double kAnimationStepMs = 10;
constexpr std::size_t kLongestDescription = 199;
constexpr std::string_view kSheetSuffix = ".xml";

}  // namespace

bool isAnimationSheetName(std::string_view image) {
    // The name must be longer than the suffix, so ".xml" alone is taken for a plain image.
    return image.size() > kSheetSuffix.size() && image.ends_with(kSheetSuffix);
}

SpriteWindow::SpriteWindow(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner), context_(context) {}

SpriteWindow::~SpriteWindow() = default;

void SpriteWindow::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    const gfx::PointI at{rect.x, rect.y};
    image_ = style.string("image").value_or("");
    const float scale = ui::readFloat(style, "scale", 1);

    root_ = std::make_unique<sdk::Sprite>(0, "sprite:" + image_);
    root_->scale = scale;
    root_->rotation = ui::readFloat(style, "rotation", 0);
    if (const auto tint = ui::readColor(style, "tint")) root_->tint = *tint;
    // Has to come before the measuring below, which takes its size and anchor from the loaded
    // picture.
    loadPicture();

    const gfx::RectI picture = root_->localRect();
    const gfx::PointF anchor = root_->anchor();
    // The style's position says where the anchor lands, not the corner. At x 100 with anchor 20
    // and scale 2 the window starts at 60 and the sprite sits 40 inside it, which is 100 again.
    rect.x = saturate(at.x - anchor.x * scale);
    rect.y = saturate(at.y - anchor.y * scale);
    rect.w = saturate(picture.w * static_cast<double>(scale));
    rect.h = saturate(picture.h * static_cast<double>(scale));
    root_->x = anchor.x * scale;
    root_->y = anchor.y * scale;
    startAnimation();
}

// With an empty name or no cache the sprite stays without a picture, which describe reports as
// "noimage".
void SpriteWindow::loadPicture() {
    if (image_.empty()) return;
    if (isAnimationSheetName(image_)) {
        if (manager.sheets) root_->setSheet(manager.sheets->loadSheet(image_));
    } else if (manager.textures) {
        root_->texture = manager.textures->loadTexture(image_);
    }
}

void SpriteWindow::startAnimation() {
    if (!root_->sheet() || !manager.sheets) return;
    root_->runScript("DoAnim", {manager.sheets, &context_.random, &context_.log}, manager.clockMs);
    // A script that ended at once, or never started, needs no timer.
    if (root_->isScriptRunning()) manager.addTimer(id, kAnimationStepMs, false);
}

void SpriteWindow::draw(ui::DrawContext& context) {
    // The sprite exists only after postChildrenInit; before that nothing is drawn.
    if (root_) root_->draw(*context.renderer, {.x = context.originX, .y = context.originY, .alpha = context.alpha});
}

bool SpriteWindow::onTimer() {
    if (!root_) return false;
    root_->updateScripts(manager.clockMs);
    // True while the script has more to play.
    return root_->isScriptRunning();
}

std::string SpriteWindow::describe() const {
    const bool shown = root_ && (root_->texture || root_->sheet());
    std::string text = format(" image=\"%s\"%s", image_.c_str(), shown ? "" : " noimage");
    // Cuts at 199 bytes, so a very long image name can push " noimage" out of the text.
    if (text.size() > kLongestDescription) text.resize(kLongestDescription);
    return text;
}

void AnimationWindow::init(const ui::Style& style) {
    Window::init(style);
    fps_ = style.number("fps").value_or(0);
}

std::string AnimationWindow::describe() const {
    return " fps=" + std::to_string(saturate(fps_));
}

}  // namespace kestrel::game::orv2
