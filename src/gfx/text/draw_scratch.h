#pragma once

#include <vector>

#include "gfx/geometry.h"
#include "gfx/quad.h"

namespace kestrel::gfx {
class Renderer;
struct Texture;
}  // namespace kestrel::gfx

namespace kestrel::gfx::text {

/// Quads gathered by atlas page, in the order in which the pages were first used. Clearing keeps the memory.
class GlyphBatches {
public:
    void clear() { used_ = 0; }
    /// The texture coordinates are in texels, since a page may still grow before it is drawn.
    void addQuad(const Texture* texture, const Quad& corners);
    /// One call of the renderer for each page, once the pages have their final size.
    void draw(Renderer& renderer);

private:
    struct GlyphBatch {
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    GlyphBatch& batchFor(const Texture* texture);

    std::vector<GlyphBatch> batches_;
    std::size_t used_ = 0;
};

/// What one layout draws, from the back to the front. All outlines go first so that none covers a neighbour's fill.
struct DrawScratch {
    struct Underline {
        RectF rect;
        Color color;
    };

    GlyphBatches outlines;
    GlyphBatches fills;
    std::vector<Underline> underlines;

    void clear();
    void draw(Renderer& renderer);
};

}  // namespace kestrel::gfx::text
