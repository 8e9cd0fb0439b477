/*
 * Draws, probes and animates a tree of sprites. `childTransform` turns the parent's transform into
 * a sprite's own on the way down; drawing and alpha probing share it, along with `picture`, so
 * that a probe meets what was drawn. `setLayer` merely marks the parent's list as out of order, so
 * `sortChildren` has to run before `draw`, which splits that list at the first layer that is not
 * negative. A sprite gets its script on the first `runScript` that finds a sheet, and
 * `updateScripts` then advances it.
 */
#include "sdk/sprite/sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "gfx/renderer.h"
#include "gfx/sprite_sheet.h"
#include "gfx/texture_cache.h"
#include "sdk/sprite/sprite_script.h"

namespace kestrel::sdk {
namespace {

constexpr float kOpaqueByte = 255;

/// A negative scale is drawn as a positive one and half a turn.
float pictureRotation(const SpriteTransform& transform) {
    return transform.rotation + (transform.scale < 0 ? gfx::kHalfTurn : 0.0F);
}

/// The plane can differ in size from its texture, when the file has changed since the upload.
int planeIndex(float texel, int planeSize, int textureSize) {
    // Texel 10.6 of a 64 wide texture with a 32 wide plane becomes 5.3 and so column 5. A texture
    // size of 0 leaves the texel unscaled.
    const float ratio = textureSize > 0 ? static_cast<float>(planeSize) / static_cast<float>(textureSize) : 1;
    // Floor, not truncation: -0.3 has to become -1, which the caller's bounds check rejects, and
    // not 0.
    return saturate(std::floor(texel * ratio));
}

float opacityOfTexel(const gfx::Texture& texture, gfx::PointF texel, gfx::TextureCache& textures) {
    const gfx::ImageData* plane = textures.alphaMask(texture);
    // Without a mask the whole rectangle counts as opaque.
    if (!plane) return 1;
    const int column = planeIndex(texel.x, plane->width, texture.width);
    const int row = planeIndex(texel.y, plane->height, texture.height);
    if (!gfx::RectI{0, 0, plane->width, plane->height}.contains(column, row)) return 0;
    // One element per pixel, row by row. The row is widened first so that the product cannot
    // overflow an int.
    return static_cast<float>(plane->pixels[static_cast<std::size_t>(row) * plane->width + column]) / kOpaqueByte;
}

float composite(float below, float above) {
    // Two layers of 0.5 give 0.5 + 0.5 * 0.5 = 0.75. The result is the same with the two swapped,
    // so the order of layers does not matter to a probe.
    return below + above * (1 - below);
}

/// The values with one decimal each, set off by commas.
std::string decimals(std::initializer_list<float> values) {
    std::string list;
    for (const float value : values) {
        const std::string text = format("%.1f", value);
        if (!list.empty()) list += ',';
        // A value such as -0.04 rounds to "-0.0"; without the sign, a dump does not depend on
        // which side of zero it lay.
        list += text == "-0.0" ? "0.0" : text;
    }
    return list;
}

}  // namespace

/// What a sprite shows, be it a frame or a whole texture.
struct Sprite::Picture {
    const gfx::Texture* texture = nullptr;
    gfx::RectF source = gfx::kWholeTexture;
    gfx::RectI rect;
    gfx::PointF anchor;

    bool exists() const { return texture && !rect.empty(); }
    gfx::PointF size() const { return gfx::toPointF(rect.w, rect.h); }
    // Mirroring moves the anchor too: at a width of 100, an anchor at x = 30 is shown at 70.
    gfx::PointF shownAnchor(bool flipped) const { return {flipped ? size().x - anchor.x : anchor.x, anchor.y}; }
};

Sprite::Sprite(int initialLayer, std::string initialName) : name(std::move(initialName)), layer_(initialLayer) {}

Sprite::~Sprite() {
    // Closing the Lua state runs finalizers, which may still reach this sprite and its children.
    script_.reset();
}

void Sprite::adopt(std::unique_ptr<Sprite> child) {
    // The binary search below needs a sorted list, and an earlier `setLayer` may have left it
    // unsorted.
    restoreLayerOrder();
    child->parent_ = this;
    // The upper bound lies behind siblings of the same layer: among layers 0, 1, 1, 2 a new 1 goes
    // to index 3.
    const auto place = std::ranges::upper_bound(children_, child->layer_, {}, &Sprite::layer_);
    children_.insert(place, std::move(child));
}

std::unique_ptr<Sprite> Sprite::detachChild(const Sprite* child) {
    const auto found = std::ranges::find(children_, child, &std::unique_ptr<Sprite>::get);
    if (found == children_.end()) return nullptr;
    // Ownership is taken before the erase, which would otherwise destroy the child.
    std::unique_ptr<Sprite> detached = std::move(*found);
    children_.erase(found);
    detached->parent_ = nullptr;
    return detached;
}

void Sprite::setLayer(int newLayer) {
    if (newLayer == layer_) return;
    layer_ = newLayer;
    // Sorting waits, because a script may call this while `updateScripts` walks the parent's list.
    if (parent_) parent_->childrenDirty_ = true;
}

void Sprite::restoreLayerOrder() {
    if (std::exchange(childrenDirty_, false)) std::ranges::stable_sort(children_, {}, &Sprite::layer_);
}

void Sprite::sortChildren() {
    restoreLayerOrder();
    for (const auto& child : children_) child->sortChildren();
}

const gfx::SpriteFrame* Sprite::currentFrame() const {
    // A negative frame must be caught before the cast below, which would make it huge and select
    // the last frame.
    if (!sheet_ || sheet_->frames.empty() || frame < 0) return nullptr;
    // With 8 frames, frame 12 shows index 7.
    return &sheet_->frames[std::min(static_cast<std::size_t>(frame), sheet_->frames.size() - 1)];
}

Sprite::Picture Sprite::picture() const {
    // A frame takes precedence over `texture`, even when the sheet has no image; the picture then
    // does not exist and nothing is drawn.
    if (const gfx::SpriteFrame* shown = currentFrame()) {
        return {
            sheet_->image.get(), shown->source(), {0, 0, shown->w, shown->h}, gfx::toPointF(shown->regx, shown->regy)};
    }
    if (!texture) return {};
    const gfx::PointF centre = gfx::toPointF(texture->width, texture->height) * 0.5F;
    return {texture.get(),
            gfx::kWholeTexture,
            {0, 0, texture->width, texture->height},
            topLeftAnchor ? gfx::PointF{} : centre};
}

gfx::PointF Sprite::anchor() const {
    return picture().anchor;
}

gfx::RectI Sprite::localRect() const {
    return picture().rect;
}

gfx::RectF Sprite::bounds() const {
    const Picture shown = picture();
    // At position (100, 50), with anchor (32, 24) and scale 2, the corner is (36, 2).
    const gfx::PointF corner = position() - shown.anchor * scale;
    const gfx::PointF size = shown.size() * scale;
    return gfx::rectAt(corner, size);
}

bool Sprite::hitTest(gfx::PointF point) const {
    return isShown() && bounds().contains(point);
}

bool Sprite::isOpaqueAt(gfx::PointF point, gfx::TextureCache& textures, int threshold) const {
    // The half step absorbs rounding, so a mask byte of 128 still reaches a threshold of 128 after
    // its trip through 0 to 1. A threshold of 0 is reached everywhere, even on a hidden sprite.
    return alphaAt(point, {}, textures) * kOpaqueByte >= static_cast<float>(threshold) - 0.5F;
}

float Sprite::alphaAt(gfx::PointF point, const SpriteTransform& parentTransform, gfx::TextureCache& textures) const {
    if (!isShown()) return 0;
    const SpriteTransform transform = childTransform(parentTransform);
    float covered = 0;
    for (const auto& child : children_) covered = composite(covered, child->alphaAt(point, transform, textures));
    return composite(covered, pictureAlphaAt(point, transform, textures));
}

float Sprite::pictureAlphaAt(gfx::PointF point, const SpriteTransform& transform, gfx::TextureCache& textures) const {
    const Picture shown = picture();
    // A scale of 0 would divide by zero below.
    if (!shown.exists() || transform.scale == 0) return 0;

    const float magnitude = std::abs(transform.scale);
    // Undoes `drawPicture` in reverse: move to the sprite's origin, turn back, divide by the
    // scale, add the anchor. With origin (100, 50), scale 2, no rotation and anchor (32, 24),
    // canvas point (110, 54) becomes (5, 2) and then (37, 26).
    const gfx::PointF upright =
        gfx::rotated(point - gfx::PointF{transform.x, transform.y}, -pictureRotation(transform));
    gfx::PointF local = gfx::PointF{upright.x / magnitude, upright.y / magnitude} + shown.shownAnchor(flipX);
    if (!gfx::toRectF(shown.rect).contains(local)) return 0;

    // The shown picture is mirrored but the texture is not, so the column is counted from the
    // other side.
    if (flipX) local.x = shown.size().x - local.x;
    const gfx::PointF texel = gfx::PointF{shown.source.x, shown.source.y} + local;
    return opacityOfTexel(*shown.texture, texel, textures) * tint.a * transform.alpha;
}

SpriteTransform Sprite::childTransform(const SpriteTransform& parentTransform) const {
    // The parent's rotation and scale move the child's position; its own do not. Under a parent at
    // (100, 100) with scale 2, a child at (10, 5) lands on (120, 110). A negative parent scale
    // puts it on the opposite side, which matches the half turn given to pictures.
    const gfx::PointF offset = gfx::rotated(position(), parentTransform.rotation) * parentTransform.scale;
    return {parentTransform.x + offset.x, parentTransform.y + offset.y, parentTransform.scale * scale,
            parentTransform.rotation + rotation, parentTransform.alpha * alpha};
}

void Sprite::draw(gfx::Renderer& renderer, const SpriteTransform& parentTransform) {
    if (!isShown()) return;
    const SpriteTransform transform = childTransform(parentTransform);
    drawChildrenBehind(renderer, transform);
    drawPicture(renderer, transform);
    drawChildrenInFront(renderer, transform);
}

Sprite::Children::const_iterator Sprite::firstChildInFront() const {
    // Relies on sorted children: for layers -2, -1, 0, 3 it finds index 2, and the two before it
    // are drawn behind.
    return std::ranges::find_if(children_, [](const auto& child) { return child->layer_ >= 0; });
}

void Sprite::drawChildrenBehind(gfx::Renderer& renderer, const SpriteTransform& transform) {
    std::for_each(children_.cbegin(), firstChildInFront(),
                  [&](const auto& child) { child->draw(renderer, transform); });
}

void Sprite::drawChildrenInFront(gfx::Renderer& renderer, const SpriteTransform& transform) {
    std::for_each(firstChildInFront(), children_.cend(), [&](const auto& child) { child->draw(renderer, transform); });
}

void Sprite::drawPicture(gfx::Renderer& renderer, const SpriteTransform& transform) const {
    const Picture shown = picture();
    if (!shown.exists()) return;
    const float magnitude = std::abs(transform.scale);
    const gfx::PointF pivot = shown.shownAnchor(flipX) * magnitude;
    const gfx::PointF size = shown.size() * magnitude;
    // The rectangle starts one pivot before the origin, so the anchor falls on the sprite's
    // position and the picture turns about it. Sizes use the magnitude because `pictureRotation`
    // already accounts for the sign.
    renderer.drawTexture(shown.texture, shown.source, {transform.x - pivot.x, transform.y - pivot.y, size.x, size.y},
                         tint.faded(transform.alpha), gfx::BlendMode::Normal, pictureRotation(transform), pivot, flipX);
}

int Sprite::countNamed(std::string_view prefix) const {
    // A hidden sprite takes its whole subtree out of the count, as it does in `draw`.
    if (!isShown()) return 0;
    int count = name.starts_with(prefix) ? 1 : 0;
    for (const auto& child : children_) count += child->countNamed(prefix);
    return count;
}

void Sprite::dumpTree(std::string& out, int depth) const {
    // A negative depth would become a huge length in the cast.
    out.append(2 * static_cast<std::size_t>(std::max(depth, 0)), ' ').append(dumpLine()).append("\n");
    for (const auto& child : children_) child->dumpTree(out, depth + 1);
}

std::string Sprite::dumpLine() const {
    const int frameCount = sheet_ ? static_cast<int>(sheet_->frames.size()) : (texture ? 1 : 0);
    // Prints the clamped frame, not the raw field: 12 of 8 frames reads 7/8 and -1 reads 0/8. The
    // inner `max` keeps the upper bound from falling below the lower one when there are no frames.
    const int shownFrame = std::clamp(frame, 0, std::max(frameCount - 1, 0));
    std::string line =
        format("sprite %s layer=%d pos=%s scale=%s frame=%d/%d alpha=%s tint=%s", name.empty() ? "-" : name.c_str(),
               layer_, decimals({x, y}).c_str(), decimals({scale}).c_str(), shownFrame, frameCount,
               decimals({alpha}).c_str(), decimals({tint.r, tint.g, tint.b, tint.a}).c_str());
    // Such a texture was computed by the game, so the name is all that tells what it shows.
    if (texture && texture->path.starts_with('$')) {
        line += format(" tex=%s:%dx%d", texture->path.c_str(), texture->width, texture->height);
    }
    if (!visible) line += " hidden";
    if (removed) line += " removed";
    return line;
}

bool Sprite::runScript(std::string_view function, const SpriteScriptEnv& env, double now) {
    if (!sheet_) return false;
    if (!script_) script_ = std::make_unique<SpriteScript>(*this, env);
    return script_->start(function, now);
}

void Sprite::updateScripts(double now) {
    // Neither `visible` nor `removed` is consulted, so the scripts of hidden sprites keep
    // advancing.
    if (script_) script_->update(now);
    // By index, because what a script sets off may change the list.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->updateScripts(now);
}

bool Sprite::isScriptRunning() const {
    return script_ && script_->isRunning();
}

void Sprite::pause(bool paused, int depth, double now) {
    if (script_) script_->pause(paused, now);
    // Must come before `childDepth`, which would turn 0 into -1 and so reach the whole subtree. A
    // depth of 2 passes 1 to the children and 0 to the grandchildren.
    if (depth == 0) return;
    for (const auto& child : children_) child->pause(paused, childDepth(depth), now);
}

bool Sprite::isPlaying(int depth) const {
    if (isScriptRunning()) return true;
    // Depth 0 stops here for the same reason as in `pause`.
    return depth != 0 &&
           std::ranges::any_of(children_, [&](const auto& child) { return child->isPlaying(childDepth(depth)); });
}

}  // namespace kestrel::sdk
