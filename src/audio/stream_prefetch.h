#pragma once

#include <condition_variable>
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

/// Opens music on a thread of its own while the program starts, so that the first screen's track starts at once:
/// each file is read, its headers parsed and its length measured, and unless the streams are silent its first block
/// is decoded. It reports no failure: a file that it cannot read or stream is left to whoever asks, who tries again
/// and says why.
class StreamPrefetch {
public:
    /// What the worker made of one file. `file` is the one read: the first path, or the fallback when the first is
    /// missing. The stream reads `bytes`, so it must not outlive them; either may be missing.
    struct OpenedStream {
        std::string file;
        std::optional<Bytes> bytes;
        std::unique_ptr<MusicStream> stream;
    };

    /// The files, most likely first, as `lister` gives them on the worker. Both functions must be safe to call from
    /// any thread, and anything they use must outlive the prefetch. The worker runs on a thread from `start`.
    StreamPrefetch(Loader loader, std::function<std::vector<SoundFile>()> lister, bool decodesFirstBlock,
                   const ThreadStart& start = startThread);
    /// Stops once the file in hand is open, and skips the rest.
    ~StreamPrefetch();
    StreamPrefetch(const StreamPrefetch&) = delete;
    StreamPrefetch& operator=(const StreamPrefetch&) = delete;

    /// Hands over what the worker made of the file listed under `path`, waiting while it is at that file. Nothing
    /// when the file is not listed or was not reached: the worker then leaves it alone. Each file is handed over once.
    std::optional<OpenedStream> take(const std::string& path);

private:
    enum class PrefetchState { kQueued, kOpening, kClaimed, kDone };

    struct PrefetchEntry {
        SoundFile file;
        PrefetchState state = PrefetchState::kQueued;
        OpenedStream opened;
    };

    void prefetchWorker(const std::stop_token& stop, const std::function<std::vector<SoundFile>()>& lister);
    OpenedStream open(const SoundFile& file) const;

    const Loader loader_;
    const bool decodesFirstBlock_;

    /// Guards everything below but the thread. Never held while reading or opening.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool isListed_ = false;
    std::vector<std::string> order_;
    std::map<std::string, PrefetchEntry, std::less<>> entries_;
    /// Last, so that it stops and joins before anything that the worker uses goes.
    std::jthread worker_;
};

}  // namespace kestrel::audio
