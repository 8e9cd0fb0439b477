/*
 * Checks that the sound cache reads and decodes each file no more often than it must, on request
 * or through a worker thread. The loader notes each path in loaded, so a test sees which files
 * were read and in what order, while log holds what the cache said. A worker uses the same loader,
 * and onLoad can hold it at a chosen file. Before the full contents of loaded are compared, the
 * worker has to be finished, by awaiting its report or ending the early prefetch.
 */
#include "audio/sound_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <thread>

#include "audio/prefetcher.h"
#include "audio/stream_prefetch.h"
#include "support/audio/test_sounds.h"

namespace kestrel::audio {
namespace {

using Lines = std::vector<std::string>;

std::vector<StereoFrame> everyFrame(MusicStream& stream) {
    // Asks for one frame more than the stream claims, so a stream that runs too long shows up in
    // the result.
    std::vector<StereoFrame> frames(stream.frames() + 1);
    frames.resize(stream.readFrames(frames));
    return frames;
}

class SoundCacheTest : public testing::Test {
protected:
    std::optional<Bytes> load(const std::string& path) {
        {
            // Both the test and a worker load files. The lock is released before the hook runs,
            // because a hook may wait, and a load on the other thread would then hang on the
            // mutex.
            const std::lock_guard lock(mutex);
            loaded.push_back(path);
        }
        if (onLoad) onLoad(path);
        return path == "text.ogg" ? toBytes("not a sound") : test::loadTestSound(path);
    }

    void awaitReport() {
        // Until the worker is done, reporting adds no line. Call this only after starting a
        // prefetch that will report, or it spins forever.
        for (const std::size_t before = log.size(); log.size() == before; std::this_thread::yield()) {
            cache->reportPrefetch();
        }
    }

    std::mutex mutex;
    Lines loaded;
    Lines log;
    std::function<void(const std::string&)> onLoad;
    // Declared last and so destroyed first, while the members that its callbacks use still exist.
    std::optional<SoundCache> cache{std::in_place, [this](const std::string& path) { return load(path); },
                                    [this](const std::string& line) { log.push_back(line); }};
};

TEST_F(SoundCacheTest, SaysOnceWhyAFileCannotBePlayed) {
    const std::pair<std::string, std::string> cases[] = {
        {"gone.ogg", "[audio] missing file gone.ogg"},
        {"text.ogg", "[audio] rejected text.ogg: cannot decode"},
        {"no_frames.ogg", "[audio] rejected no_frames.ogg: cannot decode"},
        {"three_channels.ogg", "[audio] rejected three_channels.ogg: not mono or stereo"},
        {"too_slow.ogg", "[audio] rejected too_slow.ogg: sample rate outside 8000..96000 Hz"},
        {"too_fast.ogg", "[audio] rejected too_fast.ogg: sample rate outside 8000..96000 Hz"}};
    for (const auto& [name, line] : cases) {
        // As each request fails, the next is tried, so all four run. Together they may cost one
        // read and one line.
        EXPECT_FALSE(cache->get(name) || cache->get(name) || cache->loadClip(name) || cache->openStream(name)) << name;
        EXPECT_EQ(std::exchange(log, {}), Lines{line});
        EXPECT_EQ(std::exchange(loaded, {}), Lines{name});
    }
    // Under this new path only a stream is asked for, so the reason given is the stream's own.
    EXPECT_FALSE(cache->openStream("music/too_slow.ogg"));
    EXPECT_EQ(log, Lines{"[audio] rejected music/too_slow.ogg: cannot stream"});
}

TEST_F(SoundCacheTest, FallsBackOnlyWhenTheFirstPathIsMissing) {
    EXPECT_EQ(cache->get("a.ogg", "b.ogg")->frames(), 3000U);
    // The fallback is kept under its own path, so both requests return the same clip.
    EXPECT_EQ(cache->get("gone.ogg", "b.ogg"), cache->get("b.ogg"));
    EXPECT_EQ(cache->openStream("gone.ogg", "b.ogg")->frames(), 5000U);
    EXPECT_EQ(cache->get("gone.ogg", "lost.ogg"), nullptr);
    // Once looked for quietly, a missing file stays quiet.
    EXPECT_EQ(cache->get("gone.ogg"), nullptr);
    EXPECT_EQ(log, Lines{"[audio] missing file lost.ogg"});
}

TEST_F(SoundCacheTest, PrefetchesEachFileOnceAfterTheHookAndLeavesFailuresToTheRequest) {
    // The list holds a repeated file, an empty path, a missing file with a fallback and one that
    // cannot be decoded. The worker must skip the first two and keep quiet about the last.
    cache->startPrefetch({{"a.ogg"}, {""}, {"gone.ogg", "e.ogg"}, {"a.ogg"}, {"text.ogg"}},
                         [&] { loaded.emplace_back("hook"); });
    awaitReport();
    // A second report must not repeat the line.
    cache->reportPrefetch();
    // With 1024 bytes to the KB, the clips give 5 and 15, hence 20; their bytes added first would
    // give 21.
    ASSERT_EQ(log.size(), 1U);
    // 6,000 and 16,000 bytes, each rounded down.
    EXPECT_TRUE(log[0].starts_with("[audio] prefetched 2 sounds, 20 KB, in ")) << log[0];

    EXPECT_EQ(cache->get("a.ogg")->frames(), 3000U);
    EXPECT_EQ(cache->get("gone.ogg", "e.ogg")->frames(), 4000U);
    EXPECT_EQ(loaded, (Lines{"hook", "a.ogg", "gone.ogg", "e.ogg", "text.ogg"}));
    EXPECT_EQ(cache->get("text.ogg"), nullptr);
    EXPECT_EQ(log.back(), "[audio] rejected text.ogg: cannot decode");
}

TEST_F(SoundCacheTest, NeverDecodesAFileOnBothThreads) {
    std::promise<void> workerIsBusy;
    std::promise<void> release;
    onLoad = [&](const std::string& path) {
        // Only this file may reach the promise, since setting it twice throws. The request for "b"
        // passes the same hook on the test's thread and must not wait.
        if (path != "noise.ogg") return;
        workerIsBusy.set_value();
        release.get_future().wait();
    };
    cache->startPrefetch({{"noise.ogg"}, {"b.ogg"}}, {});
    workerIsBusy.get_future().wait();
    // The worker is held at the first file, so this request reads "b" itself, and the worker must
    // then leave it out.
    EXPECT_NE(cache->get("b.ogg"), nullptr);
    // This has to come before the next request, which waits for the worker's clip and would
    // otherwise never return.
    release.set_value();
    EXPECT_NE(cache->get("noise.ogg"), nullptr);
    awaitReport();
    EXPECT_EQ(loaded, (Lines{"noise.ogg", "b.ogg"}));
}

// An early worker decodes for the voices that keep no clip as well as for the cache, and for neither a second time.
TEST_F(SoundCacheTest, HandsTheEarlyWorkersClipsToVoicesAndToTheCacheOnce) {
    const auto readOnTheWorker = [this](const std::string& path) { return load(path); };
    auto early = std::make_unique<Prefetcher>(readOnTheWorker, std::vector<SoundFile>{{"a.ogg"}, {"b.ogg"}}, nullptr);
    while (!early->totals()) std::this_thread::yield();
    cache->adoptEarlyPrefetch(std::move(early));
    // The caller owns the clip and the cache keeps none, so a second request for "a" has to read
    // the file again. That is the third entry expected in loaded.
    const std::unique_ptr<SoundClip> voice = cache->loadClip("a.ogg");
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->frames(), 3000U);
    EXPECT_EQ(cache->get("b.ogg")->frames(), 5000U);
    EXPECT_EQ(cache->get("b.ogg"), cache->get("b.ogg"));
    EXPECT_EQ(cache->loadClip("a.ogg")->frames(), 3000U);
    cache->endEarlyPrefetch();
    EXPECT_EQ(loaded, (Lines{"a.ogg", "b.ogg", "a.ogg"}));
}

TEST_F(SoundCacheTest, AnEarlyWorkerThatListsItsOwnFilesHandsThemOverAsOne) {
    const std::thread::id mainThread = std::this_thread::get_id();
    const auto list = [&] {
        // The list is made on the worker's thread, not by whoever creates it.
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        return std::vector<SoundFile>{{"b.ogg"}, {""}, {"gone.ogg", "a.ogg"}, {"noise.ogg"}};
    };
    const auto readOnTheWorker = [this](const std::string& path) { return load(path); };
    auto early = std::make_unique<Prefetcher>(readOnTheWorker, list, Prefetcher::Order::kSmallestFirst);
    // Ownership passes to the cache, so the reference may be used only until the early prefetch is
    // ended.
    Prefetcher& worker = *early;
    cache->adoptEarlyPrefetch(std::move(early));
    // A request waits for the list; one for a file still queued would read the file itself, so the others wait for
    // the worker to be done.
    EXPECT_TRUE(cache->openStream("noise.ogg"));
    while (!worker.totals()) std::this_thread::yield();
    EXPECT_EQ(cache->get("gone.ogg", "a.ogg")->frames(), 3000U);
    EXPECT_EQ(cache->get("b.ogg")->frames(), 5000U);
    EXPECT_EQ(cache->get("c.ogg")->frames(), 7000U);
    cache->endEarlyPrefetch();
    // Each file read once: the listed ones by the worker, the other by the request.
    for (const char* file : {"a.ogg", "b.ogg", "c.ogg"}) EXPECT_EQ(std::ranges::count(loaded, file), 1) << file;
    EXPECT_EQ(log, Lines{});
}

// The worker reads every file before it decodes any, so a file that is streamed meanwhile is never decoded.
TEST_F(SoundCacheTest, AnEarlyWorkerLeavesAloneWhatStreams) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    onLoad = [&](const std::string&) {
        // Holds the worker at its first read while the test's own thread goes through. The future
        // is shared because the worker waits on it again for the second file.
        if (std::this_thread::get_id() != mainThread) released.wait();
    };
    const auto readOnTheWorker = [this](const std::string& path) { return load(path); };
    auto early = std::make_unique<Prefetcher>(readOnTheWorker, std::vector<SoundFile>{{"noise.ogg"}, {"a.ogg"}},
                                              nullptr, Prefetcher::Order::kSmallestFirst);
    Prefetcher& worker = *early;
    cache->adoptEarlyPrefetch(std::move(early));
    EXPECT_TRUE(cache->openStream("noise.ogg"));
    release.set_value();
    while (!worker.totals()) std::this_thread::yield();
    // Both files were read, but only "a" was decoded.
    EXPECT_EQ(worker.totals()->sounds, 1U);
    EXPECT_EQ(cache->get("a.ogg")->frames(), 3000U);
    cache->endEarlyPrefetch();
    // "noise" appears twice: once read by the worker and once by the stream request.
    EXPECT_EQ(loaded, (Lines{"noise.ogg", "noise.ogg", "a.ogg"}));
}

TEST_F(SoundCacheTest, EachEarlyWorkerStopsWhereItIsWhenDestroyed) {
    const auto readOnTheWorker = [this](const std::string& path) { return load(path); };
    using Start = std::function<std::shared_ptr<void>(const std::vector<SoundFile>&)>;
    // The two kinds of worker share no type here. A shared_ptr to void still destroys the right
    // one, so a single loop can serve both.
    const Start workers[] = {[&](const std::vector<SoundFile>& files) {
                                 return std::make_shared<Prefetcher>(readOnTheWorker, files, nullptr,
                                                                     Prefetcher::Order::kSmallestFirst);
                             },
                             [&](const std::vector<SoundFile>& files) {
                                 return std::make_shared<StreamPrefetch>(
                                     readOnTheWorker, [files] { return files; }, false);
                             }};
    for (const Start& start : workers) {
        std::vector<SoundFile> files;
        for (int i = 0; i < 5000; ++i) files.push_back({std::to_string(i) + "/noise.ogg"});
        std::promise<void> started;
        std::once_flag once;
        // The hook runs for each file, but the promise can be set only once.
        onLoad = [&](const std::string&) { std::call_once(once, [&] { started.set_value(); }); };
        std::shared_ptr<void> worker = start(files);
        started.get_future().wait();
        // Destroying the worker has to wait for its thread; only then can the hook be cleared and
        // loaded be read without the lock.
        worker.reset();
        onLoad = nullptr;
        EXPECT_LT(std::exchange(loaded, {}).size(), files.size());
    }
}

TEST_F(SoundCacheTest, TakesMusicOpenedAheadOnceAndAsItWouldHaveOpenedIt) {
    for (const bool decodesFirstBlock : {false, true}) {
        SCOPED_TRACE(decodesFirstBlock);
        const std::thread::id mainThread = std::this_thread::get_id();
        // A read on the test's own thread fails here, so both streams below have to come from the
        // worker.
        onLoad = [&](const std::string& path) { EXPECT_NE(std::this_thread::get_id(), mainThread) << path; };
        const auto readOnTheWorker = [this](const std::string& path) { return load(path); };
        const auto list = [] { return std::vector<SoundFile>{{"stereo_48000.ogg"}, {"gone.ogg", "b.ogg"}, {"a.ogg"}}; };
        cache->adoptStreamPrefetch(std::make_unique<StreamPrefetch>(readOnTheWorker, list, decodesFirstBlock));

        const std::unique_ptr<MusicStream> resampled = cache->openStream("stereo_48000.ogg");
        const std::unique_ptr<MusicStream> fallback = cache->openStream("gone.ogg", "b.ogg");
        ASSERT_TRUE(resampled && fallback);
        // Nobody has asked for "a" yet, but the worker read it all the same. Once the prefetch is
        // over, that copy is no longer to be had.
        cache->endEarlyPrefetch();
        EXPECT_EQ(std::exchange(loaded, {}), (Lines{"stereo_48000.ogg", "gone.ogg", "b.ogg", "a.ogg"}));
        onLoad = nullptr;

        const Bytes file = *test::loadTestSound("stereo_48000.ogg");
        // The yardstick is the same file opened directly, without a cache or a worker.
        const std::vector<StereoFrame> own = everyFrame(*MusicStream::open(file));
        EXPECT_EQ(everyFrame(*resampled), own);
        EXPECT_EQ(fallback->frames(), 5000U);
        // Asked again, each is opened anew from the bytes kept, and the missing path stays known.
        EXPECT_EQ(everyFrame(*cache->openStream("stereo_48000.ogg")), own);
        EXPECT_TRUE(cache->openStream("gone.ogg", "b.ogg"));
        EXPECT_TRUE(cache->openStream("a.ogg"));
        // The streams taken earlier open again without a read, but "a" was never taken and is read
        // anew.
        EXPECT_EQ(loaded, Lines{"a.ogg"});
        EXPECT_EQ(log, Lines{});
        // The old cache remembers its files, so the second round needs a fresh one.
        cache.emplace([this](const std::string& path) { return load(path); },
                      [this](const std::string& line) { log.push_back(line); });
        loaded.clear();
    }
}

TEST_F(SoundCacheTest, LeavesMusicThatTheWorkerCannotOpenToTheRequestWhichSaysWhy) {
    const std::vector<SoundFile> files{
        {"gone.ogg"}, {"text.ogg"}, {"music/too_slow.ogg"}, {"lost.ogg", "gone/too.ogg"}};
    const auto requestEach = [&] {
        for (const SoundFile& file : files) EXPECT_FALSE(cache->openStream(file.path, file.fallback)) << file.path;
    };
    // The first pass, without a worker, sets the lines to expect: one for each request, the pair
    // of missing paths included.
    requestEach();
    const Lines unprefetched = std::exchange(log, {});
    ASSERT_EQ(unprefetched.size(), 4U);

    // Reasons are logged once per cache, so the same one would stay silent the second time.
    cache.emplace([this](const std::string& path) { return load(path); },
                  [this](const std::string& line) { log.push_back(line); });
    const auto readOnTheWorker = [this](const std::string& path) { return load(path); };
    cache->adoptStreamPrefetch(std::make_unique<StreamPrefetch>(
        readOnTheWorker, [&] { return files; }, true));
    // The worker fails on these files without a word, and the requests must then log the same
    // lines in the same order as before.
    requestEach();
    EXPECT_EQ(log, unprefetched);
}

TEST_F(SoundCacheTest, StartsNoWorkerForNothing) {
    // With only an empty path there is nothing to fetch, so not even the hook may run.
    cache->startPrefetch({{""}}, [] { ADD_FAILURE(); });
    cache->reportPrefetch();
    cache.reset();
    EXPECT_EQ(log, Lines{});
}

TEST_F(SoundCacheTest, AbandonsThePrefetchWhenItIsDestroyed) {
    std::vector<SoundFile> files;
    for (int i = 0; i < 5000; ++i) files.push_back({std::to_string(i) + "/noise.ogg"});
    std::promise<void> started;
    // The hook runs before the first file, so the cache is destroyed with nearly all the work
    // still ahead.
    cache->startPrefetch(files, [&] { started.set_value(); });
    started.get_future().wait();
    cache.reset();
    // The size is read without the lock, which holds only because destroying the cache has ended
    // the worker.
    EXPECT_LT(loaded.size(), files.size());
}

}  // namespace
}  // namespace kestrel::audio
