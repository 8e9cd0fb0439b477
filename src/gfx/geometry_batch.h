#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "gfx/geometry.h"

namespace kestrel::gfx {

/// Vertices and indices gathered for one draw call. While it holds only quads it writes no indices: they follow the
/// pattern of `kQuadIndices`, which one table holds for every batch. Clearing keeps the memory, so a batch that has
/// once held as much allocates nothing more.
class GeometryBatch {
public:
    /// Quads that the shared index table covers; a batch of more quads writes its own indices.
    static constexpr std::size_t kTabledQuads = 4096;

    std::size_t vertexCount() const { return vertexCount_; }
    bool empty() const { return vertexCount_ == 0; }

    /// Room for the four corners of the next quad, which the caller fills in.
    Vertex* appendQuad() {
        constexpr std::size_t kCorners = 4;
        if (vertexCount_ + kCorners <= quadRoom_) {
            Vertex* corners = vertices_.get() + vertexCount_;
            vertexCount_ += kCorners;
            return corners;
        }
        return appendQuadSlowly();
    }
    /// Returns where the new vertices begin, so that a caller can still change them.
    Vertex* append(std::span<const Vertex> vertices, std::span<const int> indices);
    void clear();

    std::span<const Vertex> vertices() const { return {vertices_.get(), vertexCount_}; }
    std::span<const int> indices() const;

private:
    Vertex* appendQuadSlowly();
    void updateQuadRoom();
    Vertex* grow(std::size_t count);
    /// Writes out the indices of the quads gathered so far, for geometry of another shape to follow.
    void spellOutQuads();

    std::unique_ptr<Vertex[]> vertices_;
    std::size_t vertexCount_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::vector<int> indices_;
    /// Every vertex so far belongs to a quad and `indices_` has none of them.
    bool onlyQuads_ = true;
    /// How many vertices the batch may hold while `appendQuad` needs do no more than count them.
    std::size_t quadRoom_ = 0;
};

}  // namespace kestrel::gfx
