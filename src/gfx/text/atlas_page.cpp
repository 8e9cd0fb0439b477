#include "gfx/text/atlas_page.h"

#include <algorithm>
#include <utility>

namespace kestrel::gfx::text {
namespace {

float toTextureCoordinate(int pixel) {
    return static_cast<float>(pixel) / AtlasPage::kSize;
}

/// A much taller shelf would waste the room above the image.
bool suitsShelf(int height, int shelfHeight) {
    return height <= shelfHeight && shelfHeight <= height + height / 2 + 2;
}

}  // namespace

AtlasPage::AtlasPage(TextureUploader* uploader) : pixels_(std::size_t{kSize} * kSize) {
    texture_.width = kSize;
    texture_.height = kSize;
    texture_.path = "glyph-atlas";
    texture_.uploader = uploader;
}

bool AtlasPage::fitsEmptyPage(const GlyphBitmap& bitmap) {
    return bitmap.w + kPadding <= kSize && bitmap.h + kPadding <= kSize;
}

std::optional<AtlasGlyph> AtlasPage::add(const GlyphBitmap& bitmap) {
    const std::optional<PointI> at = reserve(bitmap.w + kPadding, bitmap.h + kPadding);
    if (!at) return std::nullopt;
    paint(bitmap, *at);
    markDirty({at->x, at->y, bitmap.w, bitmap.h});
    return AtlasGlyph{.texture = &texture_,
                      .left = toTextureCoordinate(at->x),
                      .top = toTextureCoordinate(at->y),
                      .right = toTextureCoordinate(at->x + bitmap.w),
                      .bottom = toTextureCoordinate(at->y + bitmap.h),
                      .x = bitmap.x,
                      .y = bitmap.y,
                      .w = bitmap.w,
                      .h = bitmap.h};
}

void AtlasPage::clear() {
    std::ranges::fill(pixels_, Pixel{});
    shelves_.clear();
    markForRecreation();
}

AtlasPage::Upload AtlasPage::upload() {
    if (!texture_.uploader || (!recreate_ && dirty_.empty())) return Upload::kNone;
    const RectI area = std::exchange(dirty_, {});
    if (!recreate_ && updateTexture(area)) return Upload::kPartial;

    const TextureHandle handle = texture_.uploader->createTexture(pixels_.data(), kSize, kSize);
    recreate_ = handle == 0;
    if (recreate_) return Upload::kNone;
    texture_.replaceHandle(handle);
    return Upload::kWhole;
}

std::optional<PointI> AtlasPage::reserve(int width, int height) {
    for (Shelf& shelf : shelves_) {
        if (suitsShelf(height, shelf.height) && shelf.nextX + width <= kSize) {
            return PointI{std::exchange(shelf.nextX, shelf.nextX + width), shelf.y};
        }
    }
    const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (y + height > kSize) return std::nullopt;
    shelves_.push_back({y, height, width});
    return PointI{0, y};
}

void AtlasPage::paint(const GlyphBitmap& bitmap, PointI at) {
    const std::uint8_t* coverage = bitmap.coverage.data();
    for (int y = at.y; y < at.y + bitmap.h; ++y) {
        for (int x = at.x; x < at.x + bitmap.w; ++x) pixels_[y * kSize + x] = {255, 255, 255, *coverage++};
    }
}

void AtlasPage::markDirty(const RectI& area) {
    if (dirty_.empty()) dirty_ = area;
    const int left = std::min(dirty_.x, area.x);
    const int top = std::min(dirty_.y, area.y);
    dirty_ = {left, top, std::max(dirty_.right(), area.right()) - left, std::max(dirty_.bottom(), area.bottom()) - top};
}

bool AtlasPage::updateTexture(const RectI& area) {
    return texture_.uploader->updateTexture(texture_.handle, area.x, area.y, area.w, area.h,
                                            &pixels_[area.y * kSize + area.x], kSize * sizeof(Pixel));
}

}  // namespace kestrel::gfx::text
