/*
 * A worker thread lists the files, then opens them one by one in list order, while `take` claims
 * them by path. Each entry's state, guarded by the one mutex, settles who gets the file: a queued
 * one can be claimed before the worker reaches it, one being opened makes the caller wait, and a
 * finished one is moved out to the caller.
 */
#include "audio/stream_prefetch.h"

#include <utility>

namespace kestrel::audio {

StreamPrefetch::StreamPrefetch(Loader loader, std::function<std::vector<SoundFile>()> lister, bool decodesFirstBlock,
                               const ThreadStart& start)
    : loader_(std::move(loader)), decodesFirstBlock_(decodesFirstBlock) {
    worker_ = start([this, list = std::move(lister)](const std::stop_token& stop) { prefetchWorker(stop, list); });
}

// The worker's own `std::jthread` asks it to stop, and waits for it.
StreamPrefetch::~StreamPrefetch() = default;

std::optional<StreamPrefetch::OpenedStream> StreamPrefetch::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    // Before the list is in, a path that is not found might still be about to be listed.
    changed_.wait(lock, [&] { return isListed_; });
    const auto found = entries_.find(path);
    if (found == entries_.end()) return std::nullopt;
    PrefetchEntry& entry = found->second;
    changed_.wait(lock, [&] { return entry.state != PrefetchState::kOpening; });
    const bool isOpened = entry.state == PrefetchState::kDone;
    // Set in every case: the worker skips a queued file claimed here, and a second `take` of a
    // finished one gets nothing, not a moved-from stream.
    entry.state = PrefetchState::kClaimed;
    if (!isOpened) return std::nullopt;
    return std::move(entry.opened);
}

void StreamPrefetch::prefetchWorker(const std::stop_token& stop,
                                    const std::function<std::vector<SoundFile>()>& lister) {
    std::vector<SoundFile> files = lister();
    std::unique_lock lock(mutex_);
    for (SoundFile& file : files) {
        if (file.path.empty() || entries_.contains(file.path)) continue;
        order_.push_back(file.path);
        // The key comes from `order_`, since the file's own path is moved into the entry.
        entries_.emplace(order_.back(), PrefetchEntry{.file = std::move(file)});
    }
    isListed_ = true;
    changed_.notify_all();

    for (const std::string& path : order_) {
        if (stop.stop_requested()) break;
        PrefetchEntry& entry = entries_.find(path)->second;
        if (entry.state != PrefetchState::kQueued) continue;
        entry.state = PrefetchState::kOpening;
        // `entry` stays valid without the lock, because the map gains and loses no nodes once it
        // is listed.
        lock.unlock();
        OpenedStream opened = open(entry.file);
        lock.lock();
        entry.opened = std::move(opened);
        entry.state = PrefetchState::kDone;
        changed_.notify_all();
    }
}

// The first path is taken when it can be read, else the fallback, as the sound cache chooses.
StreamPrefetch::OpenedStream StreamPrefetch::open(const SoundFile& file) const {
    OpenedStream opened{.file = file.path, .bytes = loader_(file.path)};
    if (!opened.bytes && !file.fallback.empty()) {
        opened.file = file.fallback;
        opened.bytes = loader_(file.fallback);
    }
    if (!opened.bytes) return opened;
    opened.stream = MusicStream::open(*opened.bytes);
    if (opened.stream && decodesFirstBlock_) opened.stream->decodeFirstBlock();
    return opened;
}

}  // namespace kestrel::audio
