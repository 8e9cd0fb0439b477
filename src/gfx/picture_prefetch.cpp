/*
 * Decodes the pictures that a script names on a worker thread, and gives them out by path. The
 * worker finds and orders the files without the lock, then publishes the whole list at once;
 * `take`, `sizeWhileDecoding` and `listed` wait for that moment. After it no entry is added or
 * removed, and only states and images change: the worker takes an entry from queued through
 * decoding to done, and `take` claims it, after which the worker passes it by.
 */
#include "gfx/picture_prefetch.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "assets/asset_store.h"
#include "assets/named_files.h"
#include "gfx/texture_cache.h"

namespace kestrel::gfx {
std::vector<std::string> picturesNamedBy(const assets::AssetStore& store, std::string_view scriptPath,
                                         std::size_t mostPictures) {
    const auto resolve = [&](std::string_view literal) -> std::optional<std::string> {
        std::optional<std::string> picture = findImageFile(store, literal);
        return picture && isImagePath(*picture) ? picture : std::nullopt;
    };
    return assets::filesNamedBy(store, scriptPath, resolve, mostPictures);
}

PicturePrefetch::PicturePrefetch(const assets::AssetStore& store, std::string scriptPath, Limits limits,
                                 std::vector<std::string> alsoDecode, const ThreadStart& start)
    : store_(store) {
    // Started in the body, when the members that the worker uses are ready. The lambda owns the
    // path and the names that `prefetchWorker` gets by reference. Its stop token goes unused;
    // `stop_` ends the work.
    worker_ = start([this, path = std::move(scriptPath), limits,
                     extra = std::move(alsoDecode)](const std::stop_token&) { prefetchWorker(path, limits, extra); });
}

PicturePrefetch::~PicturePrefetch() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Joined with the mutex free, since the worker needs it to store its last image and finish.
    worker_.join();
}

DecodedImage PicturePrefetch::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return isListed_; });
    const auto found = entries_.find(path);
    if (found == entries_.end()) return {};
    PrefetchEntry& entry = found->second;
    // Only a picture in the middle of decoding is waited for; a queued one is claimed at once, and
    // the worker skips it at its turn.
    changed_.wait(lock, [&] { return entry.state != PrefetchState::kDecoding; });
    entry.state = PrefetchState::kClaimed;
    return std::move(entry.image);
}

std::optional<ImageSize> PicturePrefetch::sizeWhileDecoding(const std::string& path) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return isListed_; });
    const auto found = entries_.find(path);
    if (found == entries_.end()) return std::nullopt;
    const PrefetchEntry& entry = found->second;
    if (entry.state != PrefetchState::kQueued && entry.state != PrefetchState::kDecoding) return std::nullopt;
    return entry.size;
}

std::vector<std::string> PicturePrefetch::listed() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return isListed_; });
    return order_;
}

void PicturePrefetch::prefetchWorker(const std::string& scriptPath, Limits limits,
                                     const std::vector<std::string>& alsoDecode) {
    struct Candidate {
        std::string path;
        Bytes file;
        ImageSize size;
        std::size_t pixelCount = 0;
    };
    const auto candidatesOf = [&](std::vector<std::string> paths) {
        std::vector<Candidate> found;
        for (std::string& path : paths) {
            std::optional<Bytes> file = store_.read(path);
            if (!file) continue;
            if (const std::optional<ImageSize> size = imageSizeOf(*file)) {
                found.push_back({std::move(path), std::move(*file), *size, size->pixelCount()});
            }
        }
        // A backdrop costs as much to decode as a screenful of buttons, so the largest go first.
        std::ranges::stable_sort(found, std::ranges::greater{}, &Candidate::pixelCount);
        return found;
    };
    std::vector<Candidate> candidates = candidatesOf(picturesNamedBy(store_, scriptPath, limits.named));
    // Cut before the extra pictures join, so those do not count towards `limits.decoded`.
    if (candidates.size() > limits.decoded) candidates.resize(limits.decoded);
    std::vector<std::string> extraPaths;
    for (const std::string& name : alsoDecode) {
        std::optional<std::string> path = findImageFile(store_, name);
        const bool listed =
            path && std::ranges::any_of(candidates, [&](const Candidate& c) { return c.path == *path; });
        if (path && isImagePath(*path) && !listed) extraPaths.push_back(std::move(*path));
    }
    std::ranges::move(candidatesOf(std::move(extraPaths)), std::back_inserter(candidates));
    // Pixel counts of 900, 400, 50 and 10 end up as 900, 10, 50, 400.
    std::ranges::stable_sort(candidates, std::ranges::greater{}, &Candidate::pixelCount);
    // After the backdrop, a screenful of small pictures is ready sooner than one more large one.
    if (!candidates.empty()) std::ranges::reverse(std::next(candidates.begin()), candidates.end());

    std::unique_lock lock(mutex_);
    for (const Candidate& candidate : candidates) {
        // A path that `alsoDecode` gives twice gets one entry; its second turn below finds the
        // state changed and is skipped.
        entries_.try_emplace(candidate.path).first->second.size = candidate.size;
        order_.push_back(candidate.path);
    }
    isListed_ = true;
    changed_.notify_all();

    for (Candidate& candidate : candidates) {
        if (stop_) break;
        PrefetchEntry& entry = entries_.find(candidate.path)->second;
        if (entry.state != PrefetchState::kQueued) continue;
        // Set before the lock is let go, so that `take` waits instead of claiming the picture.
        // `entry` stays valid meanwhile, as a map does not move its elements and none is erased.
        entry.state = PrefetchState::kDecoding;
        lock.unlock();
        DecodedImage image = decodePixels(candidate.file);
        candidate.file = {};
        lock.lock();
        entry.image = std::move(image);
        entry.state = PrefetchState::kDone;
        changed_.notify_all();
    }
}

}  // namespace kestrel::gfx
