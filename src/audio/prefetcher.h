#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "audio/decoder.h"
#include "audio/types.h"
#include "base/thread_reserve.h"

namespace kestrel::audio {

struct PrefetchTotals {
    std::size_t sounds = 0;
    std::size_t kilobytes = 0;
    double elapsedMs = 0;
};

/// Decodes sounds on a thread of its own, so that their first use does not stall a frame. It reports no failure:
/// whoever is given no clip decodes the file again, and learns why.
class Prefetcher {
public:
    enum class Order {
        kAsListed,
        /// Reads every file first and decodes the smallest first: a screen plays its short sounds at once, and a
        /// long track, which may stream, would hold them up.
        kSmallestFirst,
    };

    /// Starts no thread when `files` holds no path. The worker calls `loader`.
    Prefetcher(Loader loader, const std::vector<SoundFile>& files, std::function<void()> startHook,
               Order order = Order::kAsListed);
    /// The worker asks `lister` for the files first; it must be safe to call from any thread. It runs on a thread
    /// from `start`.
    Prefetcher(Loader loader, const std::function<std::vector<SoundFile>()>& lister, Order order,
               const ThreadStart& start = startThread);
    /// Stops the decoding of the file in hand, and skips the rest.
    ~Prefetcher();

    /// Hands the clip over, waiting when it is being decoded. After null the worker leaves the file alone.
    std::unique_ptr<SoundClip> take(const std::string& path);
    /// Like a `take` whose clip is thrown away, but without waiting: for a file that is played some other way.
    void forget(const std::string& path);

    /// Nothing until a worker has finished.
    std::optional<PrefetchTotals> totals();

private:
    // NOLINTNEXTLINE(readability-identifier-naming): established names, kept as they are known.
    enum class PrefetchState { queued, decoding, claimed, done };

    struct PrefetchEntry {
        const SoundFile file;
        PrefetchState state = PrefetchState::queued;
        std::unique_ptr<SoundClip> clip;
        /// Read ahead of the decoding, by the worker alone.
        std::optional<Bytes> bytes;
    };

    void list(const std::vector<SoundFile>& files);
    void prefetchWorker(const std::stop_token& stop, const std::function<void()>& startHook, Order order);
    void readAheadSmallestFirst(const std::stop_token& stop);
    std::optional<Bytes> load(const SoundFile& file) const;

    const Loader loader_;
    /// Fixed once `isListed_` is set.
    std::map<std::string, PrefetchEntry> entries_;
    std::vector<PrefetchEntry*> queue_;

    /// Guards `isListed_`, the entries' states and clips and `totals_`. Never held while listing, loading or decoding.
    std::mutex mutex_;
    bool isListed_ = false;
    std::condition_variable decoded_;
    std::optional<PrefetchTotals> totals_;
    std::jthread worker_;
};

}  // namespace kestrel::audio
