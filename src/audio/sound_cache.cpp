/*
 * Turns file names into decoded clips or open streams. A request first tries what the background
 * workers have prepared, and otherwise chooses between name and fallback, reads the file through
 * `bytes_` and decodes it. `clips_` and `bytes_` remember failures as well as successes, so a bad
 * or missing file is not tried anew each time. Clips from `get` stay owned by the cache, while
 * `loadClip` and `openStream` give theirs to the caller.
 */
#include "audio/sound_cache.h"

#include <utility>

#include "audio/prefetcher.h"
#include "audio/stream_prefetch.h"
#include "base/format.h"

namespace kestrel::audio {
namespace {

const char* rejectionReason(DecodeError error) {
    switch (error) {
        case DecodeError::kRateOutOfRange: return "sample rate outside 8000..96000 Hz";
        case DecodeError::kNotMonoOrStereo: return "not mono or stereo";
        default: return "cannot decode";
    }
}

std::string rejectionLine(const std::string& file, const char* reason) {
    return "[audio] rejected " + file + ": " + reason;
}

}  // namespace

SoundCache::SoundCache(Loader loader, LogFunction log) : loader_(std::move(loader)), log_(std::move(log)) {}

SoundCache::~SoundCache() = default;

const SoundClip* SoundCache::get(const std::string& name, const std::string& fallback) {
    // The known clip may be null: a file that failed before is not decoded again.
    if (const auto known = clips_.find(name); known != clips_.end()) return known->second.get();
    if (std::unique_ptr<SoundClip> clip = takePrefetched(name)) {
        return (clips_[name] = std::move(clip)).get();
    }

    const std::string& file = chooseFile(name, fallback);
    // Kept under the chosen file and not under `name`, so names that share a fallback share one
    // clip.
    auto entry = clips_.find(file);
    if (entry == clips_.end()) entry = clips_.emplace(file, loadClip(file)).first;
    return entry->second.get();
}

std::unique_ptr<SoundClip> SoundCache::loadClip(const std::string& name, const std::string& fallback) {
    // The cache's own worker decodes for `get`, which keeps what it is given.
    if (std::unique_ptr<SoundClip> clip = earlyPrefetcher_ ? earlyPrefetcher_->take(name) : nullptr) return clip;
    const std::string& file = chooseFile(name, fallback);
    // Only the file's bytes are cached here; the clip is not, so a second call decodes again.
    const Bytes* bytes = readBytes(file, false);
    if (!bytes) return nullptr;

    DecodeError error = DecodeError::kNone;
    std::unique_ptr<SoundClip> clip = decodeOgg(*bytes, &error);
    if (!clip) logOnce(file, rejectionLine(file, rejectionReason(error)));
    return clip;
}

std::unique_ptr<MusicStream> SoundCache::openStream(const std::string& name, const std::string& fallback) {
    // Nothing asks for this file decoded whole now.
    if (earlyPrefetcher_) earlyPrefetcher_->forget(name);
    if (std::unique_ptr<MusicStream> stream = takePrefetchedStream(name, fallback)) return stream;
    const std::string& file = chooseFile(name, fallback);
    const Bytes* bytes = readBytes(file, false);
    if (!bytes) return nullptr;

    std::unique_ptr<MusicStream> stream = MusicStream::open(*bytes);
    if (!stream) logOnce(file, rejectionLine(file, "cannot stream"));
    return stream;
}

const Bytes* SoundCache::readBytes(const std::string& name, bool quiet) {
    auto entry = bytes_.find(name);
    if (entry == bytes_.end()) {
        // A missing file is stored as an empty entry, and the loader is not asked for it again.
        // Since the line is logged only when the entry is made, a name first looked up quietly is
        // not reported here later.
        entry = bytes_.emplace(name, loader_(name)).first;
        if (!entry->second && !quiet) logOnce(name, "[audio] missing file " + name);
    }
    return entry->second ? &*entry->second : nullptr;
}

void SoundCache::startPrefetch(const std::vector<SoundFile>& files, std::function<void()> startHook) {
    // Only the first call has an effect. The prefetcher gets a copy of `loader_` and calls it on
    // its worker while this cache goes on using its own, so the loader must bear calls from two
    // threads at once.
    if (!prefetcher_) prefetcher_ = std::make_unique<Prefetcher>(loader_, files, std::move(startHook));
}

void SoundCache::adoptEarlyPrefetch(std::unique_ptr<Prefetcher> prefetcher) {
    earlyPrefetcher_ = std::move(prefetcher);
}

void SoundCache::adoptStreamPrefetch(std::unique_ptr<StreamPrefetch> prefetch) {
    streamPrefetch_ = std::move(prefetch);
}

void SoundCache::endEarlyPrefetch() {
    // Waits for the worker to stop, and drops the clips that nobody took.
    earlyPrefetcher_.reset();
    streamPrefetch_.reset();
}

// The stream is taken only where the request would have read the very same file: the worker chose between the two
// paths as `chooseFile` does. Anything else, a failure included, is left to the request, which reads and reports.
std::unique_ptr<MusicStream> SoundCache::takePrefetchedStream(const std::string& name, const std::string& fallback) {
    std::optional<StreamPrefetch::OpenedStream> opened = streamPrefetch_ ? streamPrefetch_->take(name) : std::nullopt;
    if (!opened || !opened->stream) return nullptr;
    // With an entry already there, the `emplace` below would not store these bytes, and the stream
    // needs them to stay alive.
    if (bytes_.contains(opened->file)) return nullptr;
    if (opened->file != name) {
        // The first path was missing when the worker looked: known from now on as a quiet look would know it.
        if (opened->file != fallback) return nullptr;
        const auto [first, isNew] = bytes_.try_emplace(name);
        // The cache holds the first path after all, so the request would use that and not the
        // fallback.
        if (!isNew && first->second) return nullptr;
    }
    // Moving the bytes keeps their storage, which the stream reads.
    bytes_.emplace(opened->file, std::move(opened->bytes));
    return std::move(opened->stream);
}

std::unique_ptr<SoundClip> SoundCache::takePrefetched(const std::string& name) {
    // Can wait if a worker is decoding this very file. `prefetcher_` is asked only when the early
    // one has no clip to give.
    std::unique_ptr<SoundClip> clip = earlyPrefetcher_ ? earlyPrefetcher_->take(name) : nullptr;
    if (!clip && prefetcher_) clip = prefetcher_->take(name);
    return clip;
}

void SoundCache::reportPrefetch() {
    if (!prefetcher_ || prefetchReported_) return;
    const std::optional<PrefetchTotals> totals = prefetcher_->totals();
    // The worker has not finished yet; `prefetchReported_` stays false, so a later call can still
    // report.
    if (!totals) return;
    prefetchReported_ = true;
    log_(format("[audio] prefetched %zu sounds, %zu KB, in %.0f ms", totals->sounds, totals->kilobytes,
                totals->elapsedMs));
}

const std::string& SoundCache::chooseFile(const std::string& name, const std::string& fallback) {
    // Returns one of its own arguments, so the result lives only as long as they do. Without a
    // fallback nothing is read here, which leaves it to the caller's own `readBytes` to report a
    // missing file.
    return fallback.empty() || readBytes(name, true) ? name : fallback;
}

void SoundCache::logOnce(const std::string& name, const std::string& line) {
    if (reported_.first(name)) log_(line);
}

}  // namespace kestrel::audio
