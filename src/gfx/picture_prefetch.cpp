#include "gfx/picture_prefetch.h"

#include <algorithm>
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

PicturePrefetch::PicturePrefetch(const assets::AssetStore& store, std::string scriptPath, Limits limits)
    : store_(store) {
    worker_ = std::thread([this, path = std::move(scriptPath), limits] { prefetchWorker(path, limits); });
}

PicturePrefetch::~PicturePrefetch() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    worker_.join();
}

DecodedImage PicturePrefetch::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return isListed_; });
    const auto found = entries_.find(path);
    if (found == entries_.end()) return {};
    PrefetchEntry& entry = found->second;
    changed_.wait(lock, [&] { return entry.state != PrefetchState::kDecoding; });
    entry.state = PrefetchState::kClaimed;
    return std::move(entry.image);
}

std::vector<std::string> PicturePrefetch::listed() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return isListed_; });
    return order_;
}

void PicturePrefetch::prefetchWorker(const std::string& scriptPath, Limits limits) {
    struct Candidate {
        std::string path;
        Bytes file;
        std::size_t pixelCount = 0;
    };
    std::vector<Candidate> candidates;
    for (std::string& path : picturesNamedBy(store_, scriptPath, limits.named)) {
        std::optional<Bytes> file = store_.read(path);
        if (!file) continue;
        const std::size_t pixelCount = pixelCountOf(*file);
        if (pixelCount > 0) candidates.push_back({std::move(path), std::move(*file), pixelCount});
    }
    // A backdrop costs as much to decode as a screenful of buttons, so the largest go first.
    std::ranges::stable_sort(candidates, std::ranges::greater{}, &Candidate::pixelCount);
    if (candidates.size() > limits.decoded) candidates.resize(limits.decoded);

    std::unique_lock lock(mutex_);
    for (const Candidate& candidate : candidates) {
        entries_.try_emplace(candidate.path);
        order_.push_back(candidate.path);
    }
    isListed_ = true;
    changed_.notify_all();

    for (Candidate& candidate : candidates) {
        if (stop_) break;
        PrefetchEntry& entry = entries_.find(candidate.path)->second;
        if (entry.state != PrefetchState::kQueued) continue;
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
