#include "lua/core/string_pool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "lua/core/bytes.h"

namespace kestrel::lua {
namespace {

constexpr std::size_t kFewestSlots = 32;
constexpr std::size_t kFewestBuckets = 32;
constexpr std::size_t kBucketBytes = sizeof(void*);
/// A longer string is only sampled by the pool's hash.
constexpr std::size_t kFullyHashed = 256;
constexpr std::size_t kSampledWords = 32;
constexpr std::uint64_t kMultiplier = 0x9E37'79B9'7F4A'7C15;

std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t halfWordAt(const char* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A product carries each bit only upwards: the turn brings the high half down for the next word.
std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    return std::rotl((hash ^ word) * kMultiplier, 31);
}

/// Lets every bit of the hash reach the low ones that choose the bucket.
std::uint32_t finish(std::uint64_t hash) {
    hash = (hash ^ (hash >> 32)) * kMultiplier;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

/// The pool's own hash, which only spreads the strings over its buckets, so any hash serves. This one takes the
/// bytes a word at a time, where the hash of the tables goes byte by byte through a chain of dependent steps.
std::uint32_t poolHashOf(std::string_view text) {
    const char* bytes = text.data();
    const std::size_t size = text.size();
    const std::uint64_t hash = mix(kMultiplier, size);
    if (size >= sizeof(std::uint64_t)) {
        // Words that overlap where the size is no multiple of 8: the size is in the hash already.
        const std::size_t stride = size <= kFullyHashed ? sizeof(std::uint64_t) : size / kSampledWords;
        std::uint64_t sum = hash;
        for (std::size_t at = 0; at + sizeof(std::uint64_t) < size; at += stride) sum = mix(sum, wordAt(bytes + at));
        return finish(mix(sum, wordAt(bytes + size - sizeof(std::uint64_t))));
    }
    if (size >= sizeof(std::uint32_t)) return finish(mix(hash, halfWordAt(bytes) << 32 | halfWordAt(bytes + size - 4)));
    const auto byteAt = [bytes](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(bytes[at])}; };
    return finish(mix(hash, size == 0 ? 0 : byteAt(0) | byteAt(size / 2) << 8 | byteAt(size - 1) << 16));
}

/// Slots are searched by groups of this many, and a table has a whole number of groups.
constexpr std::size_t kGroup = 8;
/// A slot's string is a pointer.
constexpr std::size_t kPointerBytes = sizeof(String*);  // NOLINT(bugprone-sizeof-expression): that is the point.
constexpr std::size_t kSlotBytes = kPointerBytes + sizeof(std::uint32_t) + 1;
constexpr std::uint8_t kEmpty = 0x80;
constexpr std::uint8_t kFreed = 0xFE;
constexpr std::uint64_t kLowBits = 0x0101'0101'0101'0101;
constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;

/// A string's tag is the top seven bits of its hash. Free and freed slots have the high bit.
std::uint64_t tagOf(std::uint32_t hash) {
    return hash >> 25;
}

bool isTaken(std::uint8_t tag) {
    return (tag & 0x80) == 0;
}

static_assert(std::endian::native == std::endian::little, "a group's first slot is the lowest byte of its word");

// The tags of a group as one word, the first slot in the lowest byte; each search below gives the high bit of each
// byte that it finds.
std::uint64_t groupAt(const std::uint8_t* tags) {
    std::uint64_t word = 0;
    std::memcpy(&word, tags, sizeof word);
    return word;
}

/// Every byte equal to the tag, and now and then one more, just above a byte that is: the strings tell them apart.
std::uint64_t matching(std::uint64_t tags, std::uint64_t tag) {
    const std::uint64_t difference = tags ^ (kLowBits * tag);
    return (difference - kLowBits) & ~difference & kHighBits;
}

std::uint64_t takenIn(std::uint64_t tags) {
    return ~tags & kHighBits;
}

std::uint64_t emptyIn(std::uint64_t tags) {
    return tags & ~(tags << 6) & kHighBits;
}

/// Free or freed.
std::uint64_t openIn(std::uint64_t tags) {
    return tags & ~(tags << 7) & kHighBits;
}

/// Free slots keep searches short: a table is made larger, or rid of freed slots, before fewer than a quarter are.
std::size_t maxTaken(std::size_t slotCount) {
    return slotCount / 4 * 3;
}

std::size_t laneOf(std::uint64_t found) {
    return static_cast<std::size_t>(std::countr_zero(found)) / 8;
}

void release(Heap& heap, String* string) {
    heap.release(string, String::sizeFor(string->length));
}

}  // namespace

// The order in which `next` walks a table follows from this hash, so scripts can see it.
void String::learnHash() {
    auto hash = static_cast<std::uint32_t>(length);
    const std::size_t stride = length / 32 + 1;
    const char* bytes = text();
    for (std::size_t end = length; end >= stride; end -= stride) {
        hash ^= (hash << 5) + (hash >> 2) + static_cast<unsigned char>(bytes[end - 1]);
    }
    hash_ = hash;
}

StringPool::StringPool(Heap& heap) : heap_(heap) {
    recount(kFewestBuckets);
    resize(kFewestSlots);
}

StringPool::~StringPool() {
    for (std::size_t slot = 0; slot < slotCount_; ++slot) {
        if (isTaken(tags_[slot])) release(heap_, strings_[slot]);
    }
    releaseTable();
    heap_.refund(countedBuckets_ * kBucketBytes);
}

String* StringPool::intern(std::string_view text, std::uint8_t epoch) {
    const std::uint32_t hash = poolHashOf(text);
    const std::size_t mask = slotCount_ - 1;
    const std::uint64_t tag = tagOf(hash);
    std::size_t slot = 0;
    bool placed = false;
    for (std::size_t group = hash & mask & ~(kGroup - 1);; group = (group + kGroup) & mask) {
        const std::uint64_t tags = groupAt(tags_ + group);
        for (std::uint64_t found = matching(tags, tag); found != 0; found &= found - 1) {
            String* known = strings_[group + laneOf(found)];
            if (known->length == text.size() && sameBytes(known->text(), text.data(), text.size())) return known;
        }
        const std::uint64_t open = openIn(tags);
        if (!placed && open != 0) {
            slot = group + laneOf(open);
            placed = true;
        }
        if (emptyIn(tags) != 0) break;
    }

    if (count_ >= countedBuckets_) recount(countedBuckets_ * 2);
    // Whether the slot was free or freed is a toss-up, which a branch would guess wrong half the time.
    const std::size_t reused = tags_[slot] == kFreed ? 1 : 0;
    if (count_ + freed_ + 1 - reused > maxTaken(slotCount_)) {
        resize(count_ + 1 > maxTaken(slotCount_) / 2 ? 2 * slotCount_ : slotCount_);
        slot = placeFor(hash);
    }
    auto* string = new (heap_.allocate(String::sizeFor(text.size()))) String;
    string->epoch = epoch;
    string->length = text.size();
    *copyBytes(string->bytes(), text.data(), text.size()) = '\0';
    freed_ -= reused;
    place(slot, hash, string);
    ++count_;
    return string;
}

std::size_t StringPool::placeFor(std::uint32_t hash) const {
    const std::size_t mask = slotCount_ - 1;
    for (std::size_t group = hash & mask & ~(kGroup - 1);; group = (group + kGroup) & mask) {
        if (const std::uint64_t open = openIn(groupAt(tags_ + group))) return group + laneOf(open);
    }
}

void StringPool::place(std::size_t slot, std::uint32_t hash, String* string) {
    strings_[slot] = string;
    hashes_[slot] = hash;
    tags_[slot] = static_cast<std::uint8_t>(tagOf(hash));
}

// The new table is made before the old one is let go, so a failure leaves the pool as it was.
void StringPool::resize(std::size_t slotCount) {
    auto* block = static_cast<std::byte*>(std::malloc(slotCount * kSlotBytes));
    if (!block) heap_.fail();
    String** const oldStrings = std::exchange(strings_, reinterpret_cast<String**>(block));
    std::uint32_t* const oldHashes =
        std::exchange(hashes_, reinterpret_cast<std::uint32_t*>(block + slotCount * kPointerBytes));
    std::uint8_t* const oldTags = std::exchange(
        tags_, reinterpret_cast<std::uint8_t*>(block + slotCount * (kPointerBytes + sizeof(std::uint32_t))));
    const std::size_t oldCount = std::exchange(slotCount_, slotCount);
    std::fill_n(tags_, slotCount_, kEmpty);
    freed_ = 0;
    for (std::size_t slot = 0; slot < oldCount; ++slot) {
        if (isTaken(oldTags[slot])) place(placeFor(oldHashes[slot]), oldHashes[slot], oldStrings[slot]);
    }
    std::free(oldStrings);
}

// The table itself is held outside the heap; the heap counts it through `recount`.
void StringPool::releaseTable() {
    std::free(strings_);
}

// The new size is counted before the old is let go, so a refusal leaves the count as it was.
void StringPool::recount(std::size_t bucketCount) {
    heap_.charge(bucketCount * kBucketBytes);
    heap_.refund(std::exchange(countedBuckets_, bucketCount) * kBucketBytes);
}

void StringPool::sweep(std::uint8_t epoch) {
    // Judged before the sweep, or a program that keeps making strings would grow the table again in each cycle.
    const bool wasSparse = count_ < slotCount_ / 8;
    const bool wasSparselyCounted = count_ < countedBuckets_ / 4;
    for (std::size_t group = 0; group < slotCount_; group += kGroup) {
        for (std::uint64_t taken = takenIn(groupAt(tags_ + group)); taken != 0; taken &= taken - 1) {
            const std::size_t slot = group + laneOf(taken);
            if (strings_[slot]->epoch == epoch) continue;
            release(heap_, strings_[slot]);
            tags_[slot] = kFreed;
            --count_;
            ++freed_;
        }
    }
    if (wasSparse && slotCount_ > kFewestSlots) resize(slotCount_ / 2);
    if (wasSparselyCounted && countedBuckets_ > 2 * kFewestBuckets) recount(countedBuckets_ / 2);
}

}  // namespace kestrel::lua
