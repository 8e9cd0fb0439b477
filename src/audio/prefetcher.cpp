#include "audio/prefetcher.h"

#include <chrono>
#include <utility>

namespace kestrel::audio {

Prefetcher::Prefetcher(Loader loader, const std::vector<SoundFile>& files, std::function<void()> startHook)
    : loader_(std::move(loader)) {
    for (const SoundFile& file : files) {
        if (file.path.empty()) continue;
        const auto [entry, isNew] = entries_.emplace(file.path, PrefetchEntry{file});
        if (isNew) queue_.push_back(&entry->second);
    }
    if (!queue_.empty()) worker_ = std::thread([this, hook = std::move(startHook)] { prefetchWorker(hook); });
}

Prefetcher::~Prefetcher() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (worker_.joinable()) worker_.join();
}

std::unique_ptr<SoundClip> Prefetcher::take(const std::string& path) {
    const auto found = entries_.find(path);
    if (found == entries_.end()) return nullptr;

    PrefetchEntry& entry = found->second;
    std::unique_lock lock(mutex_);
    decoded_.wait(lock, [&] { return entry.state != PrefetchState::decoding; });
    entry.state = PrefetchState::claimed;
    return std::move(entry.clip);
}

std::optional<PrefetchTotals> Prefetcher::totals() {
    const std::lock_guard lock(mutex_);
    return totals_;
}

void Prefetcher::prefetchWorker(const std::function<void()>& startHook) {
    if (startHook) startHook();
    const auto start = std::chrono::steady_clock::now();
    PrefetchTotals sum;

    std::unique_lock lock(mutex_);
    for (PrefetchEntry* entry : queue_) {
        if (stop_) break;
        if (entry->state != PrefetchState::queued) continue;
        entry->state = PrefetchState::decoding;
        lock.unlock();
        std::unique_ptr<SoundClip> clip = decode(entry->file);
        lock.lock();

        if (clip) {
            ++sum.sounds;
            sum.kilobytes += clip->samples.size() * sizeof(std::int16_t) / 1024;
        }
        entry->clip = std::move(clip);
        entry->state = PrefetchState::done;
        decoded_.notify_one();
    }
    sum.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    totals_ = sum;
}

std::unique_ptr<SoundClip> Prefetcher::decode(const SoundFile& file) const {
    std::optional<Bytes> bytes = loader_(file.path);
    if (!bytes && !file.fallback.empty()) bytes = loader_(file.fallback);
    return bytes ? decodeOgg(*bytes) : nullptr;
}

}  // namespace kestrel::audio
