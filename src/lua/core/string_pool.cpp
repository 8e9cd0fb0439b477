#include "lua/core/string_pool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

namespace kestrel::lua {
namespace {

constexpr std::size_t kFewestBuckets = 32;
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
    rebucket(kFewestBuckets);
}

StringPool::~StringPool() {
    for (Object* chain : buckets_) {
        while (chain) release(std::exchange(chain, chain->next));
    }
    heap_.releaseArray(buckets_.data(), buckets_.size());
}

Object*& StringPool::bucketFor(std::uint32_t hash) {
    return buckets_[hash & (buckets_.size() - 1)];
}

String* StringPool::intern(std::string_view text, std::uint8_t epoch) {
    const std::uint32_t hash = poolHashOf(text);
    for (Object* entry = bucketFor(hash); entry; entry = entry->next) {
        auto* known = static_cast<String*>(entry);
        if (known->view() == text) return known;
    }
    if (count_ >= buckets_.size()) rebucket(buckets_.size() * 2);

    auto* string = new (heap_.allocate(String::sizeFor(text.size()))) String;
    string->epoch = epoch;
    string->length = text.size();
    *std::copy(text.begin(), text.end(), string->bytes()) = '\0';
    string->next = std::exchange(bucketFor(hash), string);
    ++count_;
    return string;
}

void StringPool::rebucket(std::size_t bucketCount) {
    const auto old = std::exchange(buckets_, {heap_.allocateArray<Object*>(bucketCount), bucketCount});
    std::ranges::fill(buckets_, nullptr);
    for (Object* chain : old) {
        while (chain) {
            auto* string = static_cast<String*>(std::exchange(chain, chain->next));
            string->next = std::exchange(bucketFor(poolHashOf(string->view())), string);
        }
    }
    heap_.releaseArray(old.data(), old.size());
}

void StringPool::release(Object* string) {
    heap_.release(string, String::sizeFor(static_cast<String*>(string)->length));
    --count_;
}

void StringPool::sweep(std::uint8_t epoch) {
    // Judged before the sweep, or a program that keeps making strings would grow the buckets again in each cycle.
    const bool wasSparse = count_ < buckets_.size() / 4;
    for (Object*& chain : buckets_) {
        for (Object** link = &chain; *link;) {
            if ((*link)->epoch == epoch) {
                link = &(*link)->next;
            } else {
                release(std::exchange(*link, (*link)->next));
            }
        }
    }
    if (wasSparse && buckets_.size() > 2 * kFewestBuckets) rebucket(buckets_.size() / 2);
}

}  // namespace kestrel::lua
