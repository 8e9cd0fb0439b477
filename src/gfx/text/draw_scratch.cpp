/*
 * Collects glyph quads by texture and hands each group to the renderer in one call. A round is
 * clear(), then the addQuad() calls, then a single draw(); the vectors keep their memory for the
 * next round.
 */
#include "gfx/text/draw_scratch.h"

#include "gfx/renderer.h"
#include "gfx/texture.h"

namespace kestrel::gfx::text {

void GlyphBatches::addQuad(const Texture* texture, const Quad& corners) {
    GlyphBatch& batch = batchFor(texture);
    // The quad's indices are relative to its own corners, so they are shifted by the vertices
    // already in the batch.
    const int first = static_cast<int>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), corners.begin(), corners.end());
    for (const int corner : kQuadIndices) batch.indices.push_back(first + corner);
}

void GlyphBatches::draw(Renderer& renderer) {
    for (GlyphBatch& batch : std::span(batches_).first(used_)) {
        // Pages are powers of two in size, so these are exact.
        const PointF perTexel{1.0F / static_cast<float>(batch.texture->width),
                              1.0F / static_cast<float>(batch.texture->height)};
        for (Vertex& vertex : batch.vertices) {
            // Overwrites the texel coordinates in place, so a second draw() without a clear()
            // would scale them twice.
            vertex.texCoord = {vertex.texCoord.x * perTexel.x, vertex.texCoord.y * perTexel.y};
        }
        renderer.drawGeometry(batch.texture, batch.vertices, batch.indices, BlendMode::Normal);
    }
}

GlyphBatches::GlyphBatch& GlyphBatches::batchFor(const Texture* texture) {
    for (GlyphBatch& batch : std::span(batches_).first(used_)) {
        if (batch.texture == texture) return batch;
    }
    // Batches past used_ are left from earlier rounds and are reused before a new one is made.
    // Adding one may move them all, so a returned reference holds only until the next call.
    if (used_ == batches_.size()) batches_.emplace_back();
    GlyphBatch& batch = batches_[used_++];
    batch.texture = texture;
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

void DrawScratch::clear() {
    outlines.clear();
    fills.clear();
    underlines.clear();
}

void DrawScratch::draw(Renderer& renderer) {
    outlines.draw(renderer);
    fills.draw(renderer);
    for (const auto& [rect, color] : underlines) renderer.fillRect(rect, color, BlendMode::Normal);
}

}  // namespace kestrel::gfx::text
