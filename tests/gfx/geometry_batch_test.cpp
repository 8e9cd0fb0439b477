/*
 * Fills a batch with quads and a free shape and checks that the indices point at the right
 * vertices, both in mixed order and beyond the size of the quad table.
 */
#include "gfx/geometry_batch.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrel::gfx {
namespace {

Vertex at(float x) {
    return {{x, 0}, kWhite, {}};
}

// appendQuad hands out room for four corners that the caller fills; x to x + 3 tell them apart.
void addQuad(GeometryBatch& batch, float x) {
    Vertex* corners = batch.appendQuad();
    for (int corner = 0; corner < 4; ++corner) corners[corner] = at(x + static_cast<float>(corner));
}

TEST(GeometryBatch, NumbersQuadsAndOtherShapesInTheOrderTheyCame) {
    GeometryBatch batch;
    addQuad(batch, 0);
    const Vertex triangle[] = {at(10), at(11), at(12)};
    // Counted from the triangle's own first vertex: with one quad before it they become 6, 5, 4.
    const int triangleIndices[] = {2, 1, 0};
    batch.append(triangle, triangleIndices);
    addQuad(batch, 20);

    EXPECT_EQ(std::vector(batch.indices().begin(), batch.indices().end()),
              (std::vector{0, 1, 2, 0, 2, 3, 6, 5, 4, 7, 8, 9, 7, 9, 10}));
    ASSERT_EQ(batch.vertexCount(), 11U);
    EXPECT_EQ(batch.vertices()[4], at(10));
    EXPECT_EQ(batch.vertices()[10], at(23));
}

TEST(GeometryBatch, OfMoreQuadsThanItsTableStillNumbersThemAll) {
    GeometryBatch batch;
    // The second round refills the batch after clear, so its numbering has to start from 0 again.
    for (int round = 0; round < 2; ++round) {
        batch.clear();
        const std::size_t quads = GeometryBatch::kTabledQuads + 2;
        for (std::size_t quad = 0; quad < quads; ++quad) addQuad(batch, static_cast<float>(quad));
        const std::span<const int> indices = batch.indices();
        ASSERT_EQ(indices.size(), quads * 6);
        const std::size_t last = quads - 1;
        EXPECT_EQ(indices[last * 6 + 5], static_cast<int>(last * 4 + 3)) << round;
        EXPECT_EQ(indices[6 * 3 + 1], 3 * 4 + 1) << round;
    }
}

}  // namespace
}  // namespace kestrel::gfx
