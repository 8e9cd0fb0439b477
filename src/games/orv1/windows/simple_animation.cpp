/*
 * Draws a decoration whose frame and place are worked out from the window clock at each draw
 * instead of being stepped. `init` reads the style once and loads either a sheet or a still
 * picture. `drawUnclipped` turns the elapsed time into a position and a mirror flag and stores
 * both in members, which the two drawing methods and `describe` then read. Each drawing method
 * repeats the picture over the grid of rows and columns that `tilePositions` returns.
 */
#include "games/orv1/windows/simple_animation.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "gfx/renderer.h"
#include "gfx/sprite_sheet.h"
#include "script/script_context.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv1 {
namespace {

// Bounds each axis, so one draw issues at most 64 * 64 = 4096 pictures, however small the tile
// steps are.
constexpr std::size_t kMaxTiles = 64;
/// Without a path, a random start lies within this much of the animation.
constexpr std::uint32_t kRandomSpanMs = 20000;

/// How far the tiles go: half the picture, in whole pixels as the game has it, past the canvas's extent.
float tileLimit(int size, int extent) {
    // Integer division drops the odd half pixel: a size of 101 with an extent of 800 gives 50 +
    // 800 = 850.
    const int half = size / 2;
    return static_cast<float>(half + extent);
}

}  // namespace

// `start` goes in without being compared with `limit`, so the result is never empty, and
// `drawImage` relies on that when it takes the first row. With start 100, step 300 and limit 850
// the result is 100, 400, 700.
std::vector<float> tilePositions(float start, float step, float limit) {
    std::vector<float> positions{start};
    if (step <= 0) return positions;
    for (int k = 1; positions.size() < kMaxTiles; ++k) {
        // Multiplying from `start` each time, not adding to the last position, keeps rounding
        // errors from piling up along a row.
        const float position = start + static_cast<float>(k) * step;
        // The negated test also stops the loop when the position is not a number.
        if (!(position < limit)) break;
        positions.push_back(position);
    }
    return positions;
}

SimpleAnimation::SimpleAnimation(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner), context_(context) {}

SimpleAnimation::~SimpleAnimation() = default;

void SimpleAnimation::init(const ui::Style& style) {
    Window::init(style);
    scale_ = style.number("scale").value_or(1);
    animX_ = ui::readInt(style, "animx");
    animY_ = ui::readInt(style, "animy");
    fps_ = ui::readInt(style, "fps", 10);
    flip_ = style.boolean("flip").value_or(true);
    xTile_ = ui::readFloat(style, "xtile", 8000);
    yTile_ = ui::readFloat(style, "ytile", 6000);
    // The path must be read before the random start, which is taken within the path's duration
    // when there is one.
    if (const auto path = style.child("path")) readPath(*path);
    if (style.boolean("random").value_or(false)) {
        const auto drawn = static_cast<std::uint32_t>(script::randomIntEffectStream(context_, 0, 2147483647));
        // Without a path a drawn value of 45000 becomes 45000 % 20000 = 5000 ms.
        startOffsetMs_ = drawn % (path_ ? static_cast<std::uint32_t>(path_->durationMs()) : kRandomSpanMs);
    }
    loadArt(style.string("anim").value_or(""), style.string("image").value_or(""));
}

void SimpleAnimation::readPath(const ui::Style& path) {
    std::vector<PathPoint> points = readPathPoints(path);
    // At least 1 ms, because `init` takes a remainder by the path's duration.
    const int duration = std::max(ui::readInt(path, "time", 1000), 1);
    path_.emplace(duration, path.boolean("loop").value_or(false), std::move(points));
}

void SimpleAnimation::loadArt(const std::string& anim, const std::string& image) {
    gfx::PointI size;
    // The sheet has precedence: the still picture is tried only if no sheet was named or none
    // could be loaded.
    if (!anim.empty() && manager.sheets) sheet_ = manager.loadSheet(anim);
    if (sheet_) {
        source_ = anim;
        if (!sheet_->frames.empty()) size = {sheet_->frames.front().w, sheet_->frames.front().h};
    } else if (!image.empty() && manager.textures) {
        image_ = manager.loadTexture(image);
        source_ = image;
        if (image_) size = {image_->width, image_->height};
    }
    // One side below 1 replaces both, so a styled size of 200 by 0 is dropped entirely in favour
    // of the art's own size.
    if (rect.w < 1 || rect.h < 1) {
        rect.w = size.x;
        rect.h = size.y;
    }
}

void SimpleAnimation::drawUnclipped(ui::DrawContext& context) {
    if (context.alpha <= 0 || !context.renderer) return;
    const double now = manager.windowClock(*this);
    // The clock starts at the first visible draw, not in `init`, so time spent hidden beforehand
    // does not count. Subtracting the offset makes the first `t` equal to `startOffsetMs_`.
    if (!started_) {
        started_ = true;
        startMs_ = now - startOffsetMs_;
    }
    const double t = now - startMs_;
    float x = static_cast<float>(animX_);
    float y = static_cast<float>(animY_);
    mirrored_ = false;
    if (path_) {
        // A time before the start is held at 0, the beginning of the path.
        const std::int64_t ti = std::max<std::int64_t>(saturate<std::int64_t>(t), 0);
        if (flip_) mirrored_ = isMirrored(path_->headingAt(ti));
        const PathPoint at = path_->positionAt(ti);
        // Path points are relative to `animx` and `animy`.
        x += narrowToFloat(at.x);
        y += narrowToFloat(at.y);
    }
    posX_ = x;
    posY_ = y;
    // The test for frames also protects `drawSheet`, which takes a remainder by their count.
    if (sheet_ && sheet_->image && !sheet_->frames.empty()) {
        drawSheet(context, t);
    } else if (image_) {
        drawImage(context);
    }
}

void SimpleAnimation::drawSheet(ui::DrawContext& context, double t) const {
    const std::size_t count = sheet_->frames.size();
    std::size_t index = 0;
    if (fps_ >= 1 && t >= 0) {
        // At 10 fps a frame lasts 100 ms, so with 8 frames t = 1250 shows frame 12 % 8 = 4. Rates
        // above 1000 would divide down to 0, hence the minimum of 1. A rate below 1 stays on frame
        // 0.
        const std::int64_t period = std::max(1, 1000 / fps_);
        index = static_cast<std::size_t>(saturate<std::int64_t>(t) / period % static_cast<std::int64_t>(count));
    }
    const gfx::SpriteFrame& frame = sheet_->frames[index];
    const float s = narrowToFloat(scale_);
    // Mirroring moves the anchor to the other side: in a frame 100 wide, 30 from the left becomes
    // 70, which keeps the same point of the picture on the position.
    const auto anchorX = static_cast<float>(mirrored_ ? saturatingSub(frame.w, frame.regx) : frame.regx);
    const auto anchorY = static_cast<float>(frame.regy);
    const gfx::Color white = gfx::kWhite.faded(context.alpha);
    const auto w = static_cast<float>(frame.w);
    const auto h = static_cast<float>(frame.h);
    for (const float row : tilePositions(posY_, yTile_, tileLimit(frame.h, 600))) {
        for (const float col : tilePositions(posX_, xTile_, tileLimit(frame.w, 800))) {
            const gfx::RectF destination{col + context.originX - anchorX * s, row + context.originY - anchorY * s,
                                         w * s, h * s};
            context.renderer->drawTexture(sheet_->image.get(), frame.source(), destination, white,
                                          gfx::BlendMode::Normal, 0, {}, mirrored_);
        }
    }
}

void SimpleAnimation::drawImage(ui::DrawContext& context) {
    const float s = narrowToFloat(scale_);
    const auto w = static_cast<float>(image_->width);
    const auto h = static_cast<float>(image_->height);
    const gfx::Color white = gfx::kWhite.faded(context.alpha);
    const std::vector<float> rows = tilePositions(posY_, yTile_, tileLimit(image_->height, 600));
    for (const float row : rows) {
        for (const float col : tilePositions(posX_, xTile_, tileLimit(image_->width, 800))) {
            // A still picture has no anchor of its own, so its scaled centre is put on the
            // position.
            const gfx::RectF destination{col - w * s * 0.5F + context.originX, row - h * s * 0.5F + context.originY,
                                         w * s, h * s};
            context.renderer->drawTexture(image_.get(), gfx::kWholeTexture, destination, white, gfx::BlendMode::Normal,
                                          0, {}, mirrored_);
        }
    }
    // Kept for `describe`: the upper edge of the first row, without the drawing origin.
    top_ = rows.front() - h * s * 0.5F;
}

std::string SimpleAnimation::describe() const {
    const std::size_t frames = sheet_ ? sheet_->frames.size() : image_ ? 1 : 0;
    std::string out =
        format(" source=\"%s\" frames=%zu fps=%d scale=%.2f pos=%.0f,%.0f mirror=%d", source_.c_str(), frames, fps_,
               scale_, static_cast<double>(posX_), static_cast<double>(posY_), mirrored_ ? 1 : 0);
    if (!sheet_ && image_) out += format(" top=%.0f", static_cast<double>(top_));
    return out;
}

}  // namespace kestrel::game::orv1
