/*
 * Shows a character whose mood cross-fades. Initialisation reads the style, loads a sheet or else
 * a single picture, enlarges the window to fit and sets the first mood without a fade. Later
 * `setMood` calls choose a target frame and start a timer; `onTimer` advances the fade, and `draw`
 * blends from `frame_` to `target_` by the time elapsed. The two frames are equal when no fade is
 * visible.
 */
#include "game/windows/char_window.h"

#include <algorithm>

#include "base/format.h"
#include "gfx/sprite_sheet_cache.h"
#include "gfx/texture_cache.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr int kFadeMs = 200;
constexpr int kFadeStepMs = 50;
constexpr double kBestMood = 100;
constexpr double kDefaultMood = 50;
constexpr std::size_t kLongestDescription = 95;

}  // namespace

std::optional<int> charMoodFrame(int frameCount, double mood) {
    if (frameCount < 2) return std::nullopt;
    if (frameCount == 3) {
        // The plain figure is the middle mood.
        const int third = saturate(mood * 3 / kBestMood);
        // Mood 10 gives third 0 and frame 1, mood 50 gives third 1 and frame 0, and mood 80 gives
        // third 2. Mood 100 gives third 3, which also ends at frame 2.
        return third == 0 ? 1 : third == 1 ? 0 : 2;
    }
    const int last = frameCount - 1;
    // The quotient is negative for a positive mood, so subtracting it from 1 counts upwards past
    // the plain figure. With five frames, mood 50 gives -2 and frame 3; mood 100 gives -4 and 5,
    // which is cut to the last frame, 4.
    const int frame = std::min(last, saturatingSub(1, saturate(last * mood / -kBestMood)));
    return frame < 0 ? std::nullopt : std::optional(frame);
}

void CharWindow::postChildrenInit(const ui::Style& style) {
    HSQWindow::postChildrenInit(style);
    character_ = style.string("name").value_or("");
    alpha = ui::readFloat(style, "alpha", 1);
    scale_ = ui::readFloat(style, "scale", 1);
    loadPortrait();
    growToPortrait();

    // Needs the sheet loaded, because the frame count decides which frame a mood means.
    setMood(style.number("happiness").value_or(kDefaultMood));
    // The call above may have begun a fade. Adopting the target and removing the timer makes the
    // window open in its first mood.
    frame_ = target_;
    fadeTimer_ = 0;
    manager.removeTimer(id);
}

int CharWindow::frameCount() const {
    return sheet_ ? static_cast<int>(sheet_->frames.size()) : 0;
}

void CharWindow::loadPortrait() {
    const std::string stem = "characters/" + character_;
    sheet_ = manager.loadSheet(stem + ".xml");
    if (sheet_) return;
    picture_ = manager.loadTexture(stem + ".png");
    if (!picture_) picture_ = manager.loadTexture("characters/temp_char");
}

void CharWindow::growToPortrait() {
    gfx::PointI size;
    if (frameCount() > 0) {
        size = {sheet_->frames.front().w, sheet_->frames.front().h};
    } else if (picture_) {
        size = {picture_->width, picture_->height};
    }
    // Adding a half rounds to the nearest pixel: 75 at scale 0.5 is 37.5 and becomes 38. The
    // window only grows, so a larger size from the style stays.
    const auto scaled = [this](int length) { return saturate(static_cast<float>(length) * scale_ + 0.5F); };
    rect.w = std::max(rect.w, scaled(size.x));
    rect.h = std::max(rect.h, scaled(size.y));
}

void CharWindow::setMood(double mood) {
    const std::optional<int> frame = charMoodFrame(frameCount(), mood);
    if (!frame) return;
    target_ = *frame;
    // Going back to the mood already shown cancels the visible fade, since `draw` blends only
    // while the two frames differ.
    if (target_ == frame_) return;
    fadeTimer_ = 0;
    manager.addTimer(id, kFadeStepMs, false);
}

bool CharWindow::onTimer() {
    fadeTimer_ = std::min(fadeTimer_ + kFadeStepMs, kFadeMs);
    // Steps of 50 reach 200 on the fourth call, which makes the target the current frame.
    if (fadeTimer_ < kFadeMs) return true;
    frame_ = target_;
    return false;
}

void CharWindow::draw(ui::DrawContext& context) {
    if (context.alpha <= 0) return;
    if (frameCount() > 0 && sheet_->image) {
        drawFrame(context, 0, context.alpha);
        if (frameCount() < 2) return;
        drawFrame(context, frame_, context.alpha);
        // The old mood stays at full strength below the new one, which is at half strength when
        // the timer is at 100.
        if (target_ != frame_) drawFrame(context, target_, context.alpha * static_cast<float>(fadeTimer_) / kFadeMs);
    } else if (picture_) {
        const gfx::PointF size = gfx::toPointF(picture_->width, picture_->height) * scale_;
        context.renderer->drawTexture(picture_.get(), gfx::kWholeTexture, gfx::rectAt(context.origin(), size),
                                      gfx::kWhite.faded(context.alpha));
    }
}

void CharWindow::drawFrame(const ui::DrawContext& context, int index, float opacity) const {
    if (index >= frameCount() || opacity <= 0) return;
    const gfx::SpriteFrame& figure = sheet_->frames.front();
    const gfx::SpriteFrame& frame = sheet_->frames[static_cast<std::size_t>(index)];
    // Frames differ in size, so each is placed with its registration point on the centre of frame
    // 0. For a 100 by 200 figure at scale 1 and origin 0, a frame registered at (20, 10) has its
    // corner at (30, 90).
    const gfx::PointF anchor = context.origin() + gfx::toPointF(figure.w, figure.h) * (scale_ / 2);
    const gfx::PointF corner = anchor - gfx::toPointF(frame.regx, frame.regy) * scale_;
    const gfx::PointF size = gfx::toPointF(frame.w, frame.h) * scale_;
    context.renderer->drawTexture(sheet_->image.get(), frame.source(), gfx::rectAt(corner, size),
                                  gfx::kWhite.faded(opacity));
}

std::string CharWindow::describe() const {
    // The name comes before the numbers, so a long one pushes them past the cut.
    return format(" character=%s frame=%d target=%d timer=%d", character_.c_str(), frame_, target_, fadeTimer_)
        .substr(0, kLongestDescription);
}

}  // namespace kestrel::game
