/*
 * Collects vertices in one growing buffer and puts off writing indices for as long as the batch
 * holds nothing but quads that the shared table covers. Geometry of another shape, or one quad too
 * many, copies the table's indices into the batch, which then writes its own until it is cleared.
 * Growing moves the buffer, so a returned pointer holds only until the next append.
 */
#include "gfx/geometry_batch.h"

#include <algorithm>
#include <array>

#include "gfx/quad.h"

namespace kestrel::gfx {
namespace {

constexpr std::size_t kCornersPerQuad = 4;
constexpr std::size_t kFirstCapacity = 1024;

constexpr std::array<int, GeometryBatch::kTabledQuads * kQuadIndices.size()> kQuadIndexTable = [] {
    std::array<int, GeometryBatch::kTabledQuads * kQuadIndices.size()> table{};
    for (std::size_t quad = 0; quad < GeometryBatch::kTabledQuads; ++quad) {
        for (std::size_t corner = 0; corner < kQuadIndices.size(); ++corner) {
            table[quad * kQuadIndices.size() + corner] =
                static_cast<int>(quad * kCornersPerQuad) + kQuadIndices[corner];
        }
    }
    return table;
}();

}  // namespace

Vertex* GeometryBatch::appendQuadSlowly() {
    // The table ends at 4096 quads, or 16384 vertices, so the indices must be written out before
    // the next quad is counted.
    if (onlyQuads_ && vertexCount_ == kTabledQuads * kCornersPerQuad) spellOutQuads();
    const auto first = static_cast<int>(vertexCount_);
    Vertex* corners = grow(kCornersPerQuad);
    if (!onlyQuads_) {
        for (const int corner : kQuadIndices) indices_.push_back(first + corner);
    }
    return corners;
}

Vertex* GeometryBatch::append(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (onlyQuads_) spellOutQuads();
    // Taken before `grow` moves the count. Indices passed in count from 0, so with 8 vertices
    // present index 2 becomes 10.
    const auto first = static_cast<int>(vertexCount_);
    Vertex* added = grow(vertices.size());
    // `vertices` must not view this batch's own buffer, which `grow` may just have replaced.
    std::ranges::copy(vertices, added);
    for (const int index : indices) indices_.push_back(first + index);
    return added;
}

void GeometryBatch::clear() {
    vertexCount_ = 0;
    indices_.clear();
    onlyQuads_ = true;
    updateQuadRoom();
}

void GeometryBatch::updateQuadRoom() {
    // A room of 0 sends each `appendQuad` down the slow path, the one that writes indices.
    quadRoom_ = onlyQuads_ ? std::min(vertexCapacity_, kTabledQuads * kCornersPerQuad) : 0;
}

std::span<const int> GeometryBatch::indices() const {
    if (!onlyQuads_) return indices_;
    return std::span(kQuadIndexTable).first(vertexCount_ / kCornersPerQuad * kQuadIndices.size());
}

Vertex* GeometryBatch::grow(std::size_t count) {
    if (vertexCount_ + count > vertexCapacity_) {
        // At least doubles, so repeated appends seldom copy: a full 1024 becomes 2048, but adding
        // 5000 to it gives 6024.
        const std::size_t capacity = std::max({kFirstCapacity, vertexCapacity_ * 2, vertexCount_ + count});
        auto larger = std::make_unique_for_overwrite<Vertex[]>(capacity);
        std::copy_n(vertices_.get(), vertexCount_, larger.get());
        vertices_ = std::move(larger);
        vertexCapacity_ = capacity;
        updateQuadRoom();
    }
    Vertex* added = vertices_.get() + vertexCount_;
    vertexCount_ += count;
    return added;
}

void GeometryBatch::spellOutQuads() {
    // Must be read while `onlyQuads_` is still true; afterwards `indices()` would return the
    // vector being filled.
    const std::span<const int> tabled = indices();
    indices_.assign(tabled.begin(), tabled.end());
    onlyQuads_ = false;
    updateQuadRoom();
}

}  // namespace kestrel::gfx
