#include "lua/compiler/constant_index.h"

#include <bit>

namespace kestrel::lua {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E37'79B9'7F4A'7C15;
/// A chunk's main function often has a hundred constants or more, and each growth moves them all.
constexpr std::size_t kGrowth = 4;

}  // namespace

int ConstantIndex::find(std::uint64_t key, int next) {
    Slot* slot = &slotFor(key);
    if (slot->index >= 0) return slot->index;
    // Half the slots stay free, so that a search ends soon.
    if (2 * (count_ + 1) > slots_.size()) {
        grow();
        slot = &slotFor(key);
    }
    *slot = {key, next};
    ++count_;
    return next;
}

// The product's high bits depend on every bit of the key: an address and a tag, or a number.
ConstantIndex::Slot& ConstantIndex::slotFor(std::uint64_t key) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = (key * kMultiplier) >> std::countl_zero(mask);; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.index < 0 || slot.key == key) return slot;
    }
}

// The room that the last function left is taken over whole; a table that is in the room already moves to a larger
// one, which then becomes the room.
void ConstantIndex::grow() {
    const std::span<const Slot> taken = slots_;
    const std::size_t size = kGrowth * slots_.size();
    if (taken.data() == ownSlots_.data()) {
        room_.assign(size, Slot());
        slots_ = room_;
        takeFrom(taken);
        return;
    }
    Room larger(size);
    slots_ = larger;
    takeFrom(taken);
    room_ = std::move(larger);
}

void ConstantIndex::takeFrom(std::span<const Slot> slots) {
    for (const Slot& slot : slots) {
        if (slot.index >= 0) slotFor(slot.key) = slot;
    }
}

}  // namespace kestrel::lua
