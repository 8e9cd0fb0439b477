/*
 * Packs glyph bitmaps into one growing image and mirrors it to a texture. add() reserves a padded
 * place, growing the page if needed, paints the pixels in memory and widens the dirty rectangle;
 * nothing reaches the renderer until upload(). That sends the dirty part alone, or the whole image
 * when the texture must be made anew after growth, clear() or a failure. Shelves stack from the
 * top and fill from left to right, and a place once given stays put until clear().
 */
#include "gfx/text/atlas_page.h"

#include <algorithm>
#include <utility>

namespace kestrel::gfx::text {
namespace {

/// A much taller shelf would waste the room above the image.
bool suitsShelf(int height, int shelfHeight) {
    // An image 10 high takes shelves from 10 to 17 high, as 10 + 10 / 2 + 2 = 17.
    return height <= shelfHeight && shelfHeight <= height + height / 2 + 2;
}

}  // namespace

AtlasPage::AtlasPage(TextureUploader* uploader) : pixels_(std::size_t{kFirstSize} * kFirstSize) {
    texture_.width = kFirstSize;
    texture_.height = kFirstSize;
    texture_.path = "glyph-atlas";
    texture_.uploader = uploader;
}

bool AtlasPage::fitsEmptyPage(const GlyphBitmap& bitmap) {
    // With the padding of 1, the largest bitmap is 1023 by 1023.
    return bitmap.w + kPadding <= kSize && bitmap.h + kPadding <= kSize;
}

std::optional<AtlasGlyph> AtlasPage::add(const GlyphBitmap& bitmap) {
    // The padding lies to the right and below. It is reserved but not painted, so it stays zero
    // and keeps texture filtering from picking up a neighbour.
    const std::optional<PointI> at = reserve(bitmap.w + kPadding, bitmap.h + kPadding);
    if (!at) return std::nullopt;
    paint(bitmap, *at);
    markDirty({at->x, at->y, bitmap.w, bitmap.h});
    return AtlasGlyph{.texture = &texture_,
                      .left = static_cast<float>(at->x),
                      .top = static_cast<float>(at->y),
                      .right = static_cast<float>(at->x + bitmap.w),
                      .bottom = static_cast<float>(at->y + bitmap.h),
                      .x = bitmap.x,
                      .y = bitmap.y,
                      .w = bitmap.w,
                      .h = bitmap.h};
}

void AtlasPage::clear() {
    // The page keeps its grown size. Glyphs handed out earlier point at emptied texels from now
    // on.
    std::ranges::fill(pixels_, Pixel{});
    shelves_.clear();
    markForRecreation();
}

AtlasPage::Upload AtlasPage::upload() {
    if (!texture_.uploader || (!recreate_ && dirty_.empty())) return Upload::kNone;
    const RectI area = std::exchange(dirty_, {});
    // A failed partial update falls through to a whole one. Dropping `area` loses nothing, since
    // all the pixels are in memory and a failed creation leaves recreate_ set.
    if (!recreate_ && updateTexture(area)) return Upload::kPartial;

    const TextureHandle handle = texture_.uploader->createTexture(pixels_.data(), width_, rows_);
    recreate_ = handle == 0;
    if (recreate_) return Upload::kNone;
    texture_.replaceHandle(handle);
    return Upload::kWhole;
}

std::optional<PointI> AtlasPage::reserve(int width, int height) {
    // Ends because each growth doubles a side: from 256 by 256 there are at most four before both
    // are 1024.
    for (;;) {
        if (const std::optional<PointI> at = place(width, height)) return at;
        if (!grow(width, height)) return std::nullopt;
    }
}

std::optional<PointI> AtlasPage::place(int width, int height) {
    for (Shelf& shelf : shelves_) {
        if (suitsShelf(height, shelf.height) && shelf.nextX + width <= width_) {
            // The exchange returns the old nextX, where the image goes, and moves the shelf's end
            // past it.
            return PointI{std::exchange(shelf.nextX, shelf.nextX + width), shelf.y};
        }
    }
    const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (y + height > rows_ || width > width_) return std::nullopt;
    shelves_.push_back({y, height, width});
    return PointI{0, y};
}

bool AtlasPage::grow(int width, int height) {
    const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    const bool wider = width_ < kSize;
    const bool taller = rows_ < kSize && y + height <= kSize;
    // Measured against the full 1024, not the current width. On a page of 256 by 256 with a shelf
    // 20 high filled to 250, an image 12 wide and 20 high suits it, so the width doubles. One 60
    // high does not, and if the shelves end at 230 the height doubles, as 290 exceeds 256.
    const bool suited = std::ranges::any_of(
        shelves_, [&](const Shelf& shelf) { return suitsShelf(height, shelf.height) && shelf.nextX + width <= kSize; });
    // A longer shelf takes the image when one suits it; otherwise it needs a shelf of its own, below the others.
    if (wider && (width > width_ || suited || !taller)) {
        resize(width_ * 2, rows_);
    } else if (taller) {
        resize(width_, rows_ * 2);
    } else {
        return false;
    }
    return true;
}

void AtlasPage::resize(int width, int rows) {
    std::vector<Pixel> larger(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows_; ++y) {
        // Copied row by row because wider rows start at other offsets. Each pixel keeps its x and
        // y, so the texel coordinates of earlier glyphs still hold.
        std::copy_n(&pixels_[static_cast<std::size_t>(y) * width_], width_,
                    &larger[static_cast<std::size_t>(y) * width]);
    }
    pixels_ = std::move(larger);
    width_ = width;
    rows_ = rows;
    texture_.width = width;
    texture_.height = rows;
    markForRecreation();
}

void AtlasPage::paint(const GlyphBitmap& bitmap, PointI at) {
    const std::uint8_t* coverage = bitmap.coverage.data();
    for (int y = at.y; y < at.y + bitmap.h; ++y) {
        // White throughout, with the coverage as alpha. The coverage is read as w * h bytes with
        // no gap between rows.
        for (int x = at.x; x < at.x + bitmap.w; ++x) pixels_[y * width_ + x] = {255, 255, 255, *coverage++};
    }
}

void AtlasPage::markDirty(const RectI& area) {
    // Without this, an empty rectangle at 0, 0 would stretch the union to the corner. Joining {10,
    // 10, 5, 5} and {30, 12, 4, 8} gives {10, 10, 24, 10}.
    if (dirty_.empty()) dirty_ = area;
    const int left = std::min(dirty_.x, area.x);
    const int top = std::min(dirty_.y, area.y);
    dirty_ = {left, top, std::max(dirty_.right(), area.right()) - left, std::max(dirty_.bottom(), area.bottom()) - top};
}

bool AtlasPage::updateTexture(const RectI& area) {
    // The pitch is that of the page's row, not the area's: 256 * 4 = 1024 bytes at the first size.
    return texture_.uploader->updateTexture(texture_.handle, area.x, area.y, area.w, area.h,
                                            &pixels_[area.y * width_ + area.x], width_ * sizeof(Pixel));
}

}  // namespace kestrel::gfx::text
