#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/decoder.h"
#include "audio/types.h"
#include "base/once.h"

namespace kestrel::audio {

class Prefetcher;
class StreamPrefetch;

/// The decoded clips and the file bytes of a run, kept until it ends. A file that is missing or cannot be used is
/// logged once. For the main thread only.
class SoundCache {
public:
    SoundCache(Loader loader, LogFunction log);
    /// Waits for the prefetch worker to finish the file that it is at.
    ~SoundCache();

    /// Null on failure. Waits for the prefetch worker when it is decoding this very sound.
    const SoundClip* get(const std::string& name, const std::string& fallback = {});
    /// Decodes anew, for a caller that does not want the clip kept.
    std::unique_ptr<SoundClip> loadClip(const std::string& name, const std::string& fallback = {});
    /// The stream reads the cache's bytes, so it must not outlive the cache.
    std::unique_ptr<MusicStream> openStream(const std::string& name, const std::string& fallback = {});
    /// A missing file is reported when it is first looked for, unless `quiet`; after that it is known and never is.
    const Bytes* readBytes(const std::string& name, bool quiet);

    /// Decodes `files` ahead on a thread that runs `startHook` first. A cache starts one worker at most.
    void startPrefetch(const std::vector<SoundFile>& files, std::function<void()> startHook);
    /// Logs the worker's totals, once, when it has finished.
    void reportPrefetch();
    /// A worker started before the cache existed, asked before the cache's own, until `endEarlyPrefetch`.
    void adoptEarlyPrefetch(std::unique_ptr<Prefetcher> prefetcher);
    /// Music opened ahead, asked by `openStream` first, until `endEarlyPrefetch`.
    void adoptStreamPrefetch(std::unique_ptr<StreamPrefetch> prefetch);
    /// Stops the early workers and frees what they made and nobody asked for.
    void endEarlyPrefetch();

private:
    std::unique_ptr<SoundClip> takePrefetched(const std::string& name);
    std::unique_ptr<MusicStream> takePrefetchedStream(const std::string& name, const std::string& fallback);
    const std::string& chooseFile(const std::string& name, const std::string& fallback);
    void logOnce(const std::string& name, const std::string& line);

    Loader loader_;
    LogFunction log_;
    /// Failures are remembered in both, as null and as nothing.
    std::map<std::string, std::unique_ptr<SoundClip>> clips_;
    std::map<std::string, std::optional<Bytes>> bytes_;
    OncePerKey reported_;
    bool prefetchReported_ = false;
    /// Last, so that the worker is gone before anything that it uses.
    std::unique_ptr<Prefetcher> prefetcher_;
    std::unique_ptr<Prefetcher> earlyPrefetcher_;
    std::unique_ptr<StreamPrefetch> streamPrefetch_;
};

}  // namespace kestrel::audio
