/*
 * Decodes a list of sounds on one worker thread and hands each clip over on request. Listing fills
 * a map of entries and a queue of pointers into it; the worker walks the queue, and an entry's
 * state decides whether the worker or a caller gets it first. Loading and decoding run with the
 * mutex released, and `decoded_` wakes callers who wait for the listing or for a clip.
 */
#include "audio/prefetcher.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace kestrel::audio {

Prefetcher::Prefetcher(Loader loader, const std::vector<SoundFile>& files, std::function<void()> startHook, Order order)
    : loader_(std::move(loader)) {
    list(files);
    if (!queue_.empty()) {
        worker_ = std::jthread([this, hook = std::move(startHook), order](const std::stop_token& stop) {
            prefetchWorker(stop, hook, order);
        });
    }
}

Prefetcher::Prefetcher(Loader loader, const std::function<std::vector<SoundFile>()>& lister, Order order,
                       const ThreadStart& start)
    : loader_(std::move(loader)) {
    // The lambda keeps its own copy of `lister`, since the worker can outlast this constructor.
    // Until the listing is in, `take` and `forget` wait.
    worker_ = start([this, lister, order](const std::stop_token& stop) {
        list(lister());
        prefetchWorker(stop, nullptr, order);
    });
}

void Prefetcher::list(const std::vector<SoundFile>& files) {
    const std::lock_guard lock(mutex_);
    for (const SoundFile& file : files) {
        if (file.path.empty()) continue;
        // A path listed twice keeps its first entry, fallback included, and is queued once.
        // Pointers to map entries stay valid as more are added.
        const auto [entry, isNew] = entries_.emplace(file.path, PrefetchEntry{file});
        if (isNew) queue_.push_back(&entry->second);
    }
    isListed_ = true;
    decoded_.notify_all();
}

// The worker's own `std::jthread` asks it to stop, and waits for it.
Prefetcher::~Prefetcher() = default;

std::unique_ptr<SoundClip> Prefetcher::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    decoded_.wait(lock, [&] { return isListed_; });
    const auto found = entries_.find(path);
    if (found == entries_.end()) return nullptr;

    PrefetchEntry& entry = found->second;
    decoded_.wait(lock, [&] { return entry.state != PrefetchState::decoding; });
    // The worker skips a claimed entry, so a file still queued is never decoded twice. A second
    // `take` finds the clip moved out and gets null.
    entry.state = PrefetchState::claimed;
    return std::move(entry.clip);
}

void Prefetcher::forget(const std::string& path) {
    std::unique_lock lock(mutex_);
    decoded_.wait(lock, [&] { return isListed_; });
    const auto found = entries_.find(path);
    if (found == entries_.end()) return;
    // An entry in the middle of decoding is left to the worker, which stores its clip as usual.
    if (found->second.state == PrefetchState::queued || found->second.state == PrefetchState::done) {
        found->second.state = PrefetchState::claimed;
        found->second.clip.reset();
    }
}

std::optional<PrefetchTotals> Prefetcher::totals() {
    const std::lock_guard lock(mutex_);
    return totals_;
}

void Prefetcher::prefetchWorker(const std::stop_token& stop, const std::function<void()>& startHook, Order order) {
    if (startHook) startHook();
    const auto start = std::chrono::steady_clock::now();
    PrefetchTotals sum;
    if (order == Order::kSmallestFirst) readAheadSmallestFirst(stop);

    std::unique_lock lock(mutex_);
    for (PrefetchEntry* entry : queue_) {
        if (stop.stop_requested()) break;
        if (entry->state != PrefetchState::queued) continue;
        // Set before the mutex is released: it makes a `take` of this path wait for the clip.
        entry->state = PrefetchState::decoding;
        lock.unlock();
        std::optional<Bytes> bytes = entry->bytes ? std::move(entry->bytes) : load(entry->file);
        std::unique_ptr<SoundClip> clip = bytes ? decodeOgg(*bytes, nullptr, stop) : nullptr;
        lock.lock();

        if (clip) {
            ++sum.sounds;
            // Rounded down for each clip: 100000 samples are 200000 bytes and count as 195 KB.
            sum.kilobytes += clip->samples.size() * sizeof(std::int16_t) / 1024;
        }
        entry->clip = std::move(clip);
        entry->state = PrefetchState::done;
        decoded_.notify_one();
    }
    sum.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    totals_ = sum;
}

// Only the worker touches `queue_` and the entries' bytes once it runs.
void Prefetcher::readAheadSmallestFirst(const std::stop_token& stop) {
    for (PrefetchEntry* entry : queue_) {
        if (stop.stop_requested()) return;
        entry->bytes = load(entry->file);
    }
    // A file that could not be read counts as 0 and sorts to the front; the worker then tries to
    // load it once more.
    const auto size = [](const PrefetchEntry* entry) { return entry->bytes ? entry->bytes->size() : 0; };
    std::ranges::stable_sort(queue_, {}, size);
}

std::optional<Bytes> Prefetcher::load(const SoundFile& file) const {
    std::optional<Bytes> bytes = loader_(file.path);
    if (!bytes && !file.fallback.empty()) bytes = loader_(file.fallback);
    return bytes;
}

}  // namespace kestrel::audio
