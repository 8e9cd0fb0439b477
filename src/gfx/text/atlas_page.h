#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "gfx/text/glyph_atlas.h"
#include "gfx/texture.h"

namespace kestrel::gfx::text {

/// One texture of the glyph atlas, packed in shelves, and its pixels. A page holds up to a square of `kSize`, but it
/// starts as a square of `kFirstSize` and doubles its width or its height whenever its shelves need more room: most
/// runs use a small part of a page, and a large texture costs the renderer its whole size in fresh memory.
class AtlasPage {
public:
    static constexpr int kSize = 1024;
    static constexpr int kFirstSize = 256;

    enum class Upload { kNone, kPartial, kWhole };

    explicit AtlasPage(TextureUploader* uploader);

    static bool fitsEmptyPage(const GlyphBitmap& bitmap);

    /// Nothing when the page has no room for it. The glyph's texture coordinates are in texels of the page, since the
    /// texture may still grow.
    std::optional<AtlasGlyph> add(const GlyphBitmap& bitmap);
    void clear();

    /// Has the next upload make the texture anew.
    void markForRecreation() { recreate_ = true; }
    /// Brings the texture up to date. After a failure the page stays marked for recreation.
    Upload upload();

private:
    static constexpr int kPadding = 1;

    struct Shelf {
        int y;
        int height;
        int nextX;
    };
    using Pixel = std::array<std::uint8_t, 4>;

    std::optional<PointI> reserve(int width, int height);
    std::optional<PointI> place(int width, int height);
    /// Doubles the width or the height to make room for the image, and makes the texture anew. False when the page
    /// has its full size.
    bool grow(int width, int height);
    void resize(int width, int rows);
    void paint(const GlyphBitmap& bitmap, PointI at);
    void markDirty(const RectI& area);
    bool updateTexture(const RectI& area);

    std::vector<Pixel> pixels_;
    std::vector<Shelf> shelves_;
    Texture texture_;
    RectI dirty_;
    int width_ = kFirstSize;
    int rows_ = kFirstSize;
    bool recreate_ = true;
};

}  // namespace kestrel::gfx::text
