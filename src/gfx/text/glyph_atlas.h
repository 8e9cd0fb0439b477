#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gfx/text/glyph_rasterizer.h"

namespace kestrel::gfx {
struct Texture;
class TextureUploader;
}  // namespace kestrel::gfx

namespace kestrel::gfx::text {

class AtlasPage;
struct DrawScratch;

/// Where a glyph's image lies. Valid until the atlas is next cleared.
struct AtlasGlyph {
    const Texture* texture = nullptr;  ///< Null for a glyph without pixels, or too large for a page.
    float left = 0;                    ///< Texture coordinates in texels of the page.
    float top = 0;
    float right = 0;
    float bottom = 0;
    int x = 0;  ///< As in `GlyphBitmap`.
    int y = 0;
    int w = 0;
    int h = 0;
};

/// Glyph images at the resolution of the output, packed into textures. When they outgrow four pages, the next drawing
/// starts afresh. Main thread only.
class GlyphAtlas {
public:
    /// `uploader` must outlive the atlas. Without one the pages stay in memory.
    explicit GlyphAtlas(TextureUploader* uploader);
    ~GlyphAtlas();

    /// Rasterises the image on first use. Its texture shows it only after `flush`.
    AtlasGlyph getGlyph(const Font& font, int glyphIndex, const RasterParams& params);

    /// Starts a drawing: clears the atlas if it has outgrown its pages.
    void beginFrame();
    /// Uploads what changed. A page whose upload fails is tried again next time.
    void flush();
    void clear();
    /// For after the renderer has lost its device.
    void reuploadAll();
    /// A change clears the atlas, since no image of the old scale will be asked for again.
    void setOutputScale(float scale);

    std::size_t rasterisations() const { return rasterisations_; }
    /// Includes the partial ones.
    std::size_t uploads() const { return uploads_; }
    std::size_t partialUploads() const { return partialUploads_; }
    std::size_t pageCount() const { return pages_.size(); }

    /// The buffers that `drawLayoutLines` reuses from one call to the next.
    DrawScratch& scratch() { return *scratch_; }

private:
    struct GlyphKey {
        std::uint64_t fontSerial;
        int glyphIndex;
        std::uint32_t scaleBits;
        int phase;
        bool italic;
        int outline;
        int aspect;

        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& key) const noexcept;
    };

    AtlasGlyph place(const GlyphBitmap& bitmap);

    TextureUploader* uploader_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
    std::unique_ptr<DrawScratch> scratch_;
    float outputScale_ = 0;
    std::size_t rasterisations_ = 0;
    std::size_t uploads_ = 0;
    std::size_t partialUploads_ = 0;
};

}  // namespace kestrel::gfx::text
