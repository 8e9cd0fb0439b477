#include <gtest/gtest.h>

#include <string>

#include "lua/core/heap.h"
#include "lua/core/objects.h"
#include "lua/core/string_pool.h"

namespace kestrel::lua {
namespace {

constexpr std::size_t kBucket = sizeof(void*);

// Scripts see the pool's table through the collector's figures: a chain head per bucket, doubled when the strings
// reach the buckets and halved by a sweep that began with fewer than a quarter, down to 64.
TEST(StringPool, CountsItsTableAsBucketsForTheCollector) {
    lua_State* catcher = nullptr;
    Heap heap(catcher);
    {
        StringPool pool(heap);
        EXPECT_EQ(heap.bytesInUse(), 32 * kBucket);

        // Every text has five bytes.
        const auto internUpTo = [&](int last) {
            for (int index = 0; index < last; ++index) pool.intern("s" + std::to_string(1000 + index), 1);
            return last * String::sizeFor(5);
        };
        EXPECT_EQ(heap.bytesInUse(), internUpTo(32) + 32 * kBucket);
        EXPECT_EQ(heap.bytesInUse(), internUpTo(33) + 64 * kBucket);
        EXPECT_EQ(heap.bytesInUse(), internUpTo(129) + 256 * kBucket);

        pool.sweep(2);
        EXPECT_EQ(heap.bytesInUse(), 256 * kBucket);
        pool.sweep(2);
        EXPECT_EQ(heap.bytesInUse(), 128 * kBucket);
        pool.sweep(2);
        pool.sweep(2);
        EXPECT_EQ(heap.bytesInUse(), 64 * kBucket);
        EXPECT_EQ(pool.intern("s1000", 1)->view(), "s1000");
    }
    EXPECT_EQ(heap.bytesInUse(), 0U);
}

}  // namespace
}  // namespace kestrel::lua
