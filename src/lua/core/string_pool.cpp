#include "lua/core/string_pool.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kestrel::lua {
namespace {

constexpr std::size_t kFewestBuckets = 32;

// The order in which `next` walks a table follows from this hash, so scripts can see it.
std::uint32_t hashOf(std::string_view text) {
    auto hash = static_cast<std::uint32_t>(text.size());
    const std::size_t stride = text.size() / 32 + 1;
    for (std::size_t end = text.size(); end >= stride; end -= stride) {
        hash ^= (hash << 5) + (hash >> 2) + static_cast<unsigned char>(text[end - 1]);
    }
    return hash;
}

}  // namespace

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
    const std::uint32_t hash = hashOf(text);
    for (Object* entry = bucketFor(hash); entry; entry = entry->next) {
        auto* known = static_cast<String*>(entry);
        if (known->hash == hash && known->view() == text) return known;
    }
    if (count_ >= buckets_.size()) rebucket(buckets_.size() * 2);

    auto* string = new (heap_.allocate(String::sizeFor(text.size()))) String;
    string->epoch = epoch;
    string->hash = hash;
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
            string->next = std::exchange(bucketFor(string->hash), string);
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
