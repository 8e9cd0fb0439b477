#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrel::lua {

/// The index of each constant of a function being compiled, by the bits of its key. An open table whose first slots
/// are its own, so that the many functions with few constants need no more; a larger table lives in room that the
/// caller keeps for the next function.
class ConstantIndex {
public:
    struct Slot {
        std::uint64_t key = 0;
        /// Negative in a free slot.
        int index = -1;
    };
    using Room = std::vector<Slot>;

    /// Only one index at a time may use the room.
    explicit ConstantIndex(Room& room) : room_(room) { slots_ = ownSlots_; }
    ConstantIndex(const ConstantIndex&) = delete;
    ConstantIndex& operator=(const ConstantIndex&) = delete;

    /// The index that the key has, or else `next`, which it then gets.
    int find(std::uint64_t key, int next);

private:
    static constexpr std::size_t kOwnSlots = 16;

    Slot& slotFor(std::uint64_t key);
    void grow();
    void takeFrom(std::span<const Slot> slots);

    std::array<Slot, kOwnSlots> ownSlots_;
    Room& room_;
    std::span<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace kestrel::lua
