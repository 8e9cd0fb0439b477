#include "lua/api/list_sizes.h"
#include "lua/core/calls.h"
#include "lua/core/operators.h"
#include "lua/library/arguments.h"

namespace kestrel::lua {
namespace {

constexpr int kPivotSlot = 3;

/// A quicksort with the median of three as its pivot. Where equal elements end up is part of what scripts see.
/// The comparison may do anything to the list, so elements are read anew each time and the pivot is kept on the stack.
class Sorter {
public:
    Sorter(lua_State* state, Table& list, Value comparison) : L(state), list_(list), comparison_(comparison) {}

    void sort(std::int64_t low, std::int64_t high) {
        while (low < high) {
            if (less(list_.getIndex(high), list_.getIndex(low))) swap(low, high);
            if (high - low == 1) return;
            const std::int64_t middle = (low + high) / 2;
            orderMiddle(low, middle, high);
            if (high - low == 2) return;

            // Recursing on the smaller part bounds the depth.
            const std::int64_t split = partition(low, middle, high);
            if (split - low < high - split) {
                sort(low, split - 1);
                low = split + 1;
            } else {
                sort(split + 1, high);
                high = split - 1;
            }
        }
    }

private:
    bool less(Value left, Value right) const {
        return comparison_.isNil() ? lessThan(L, left, right) : callValue(L, comparison_, left, right).isTruthy();
    }

    void swap(std::int64_t first, std::int64_t second) {
        const Value moved = list_.getIndex(first);
        list_.setIndex(L, first, list_.getIndex(second));
        list_.setIndex(L, second, moved);
    }

    void orderMiddle(std::int64_t low, std::int64_t middle, std::int64_t high) {
        if (less(list_.getIndex(middle), list_.getIndex(low))) {
            swap(middle, low);
        } else if (less(list_.getIndex(high), list_.getIndex(middle))) {
            swap(middle, high);
        }
    }

    /// Returns the pivot's final place. The two ends, already in order, stop the scans of any consistent comparison.
    std::int64_t partition(std::int64_t low, std::int64_t middle, std::int64_t high) {
        const Value pivot = list_.getIndex(middle);
        *slotAt(L, kPivotSlot) = pivot;
        swap(middle, high - 1);
        std::int64_t up = low;
        std::int64_t down = high - 1;
        for (;;) {
            while (less(list_.getIndex(++up), pivot)) checkScan(up <= high);
            while (less(pivot, list_.getIndex(--down))) checkScan(down >= low);
            if (down < up) break;
            swap(up, down);
        }
        swap(high - 1, up);
        return up;
    }

    void checkScan(bool inBounds) const {
        if (!inBounds) luaL_error(L, "invalid order function for sorting");
    }

    lua_State* L;
    Table& list_;
    Value comparison_;
};

}  // namespace

int sortList(lua_State* L) {
    Table& list = tableArgument(L, 1);
    const Value comparison = lua_isnoneornil(L, 2) ? Value() : functionArgument(L, 2);
    lua_settop(L, kPivotSlot);
    Sorter(L, list, comparison).sort(1, listSize(L, list));
    return 0;
}

}  // namespace kestrel::lua
