#include "base/thread_reserve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "support/base/threads.h"

namespace kestrel {
namespace {

// Each work runs on a thread of its own until the thread that it was given is destroyed, which asks it to stop.
TEST(ThreadReserve, HandsOutItsWaitingThreadsThenNewOnesAndEndsTheRest) {
    // The thread sanitizer starts a helper thread of its own along with the process's first one, which must not count.
    std::thread([] {}).join();
    const std::optional<std::size_t> before = test::settledThreadCount();
    const auto count = [&](std::size_t more) { return before ? std::optional(*before + more) : std::nullopt; };
    std::atomic<int> stopped = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    const auto work = [&](const std::stop_token& stop) {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        while (!stop.stop_requested()) std::this_thread::yield();
        ++stopped;
    };
    {
        ThreadReserve reserve(3);
        EXPECT_EQ(test::threadCount(), count(3));
        const ThreadStart start = reserve.starter();
        std::jthread first = start(work);
        const std::jthread second = start(work);
        EXPECT_NE(first.get_id(), second.get_id());
        EXPECT_EQ(test::threadCount(), count(3));
        first = {};
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(test::threadCountOnceItIs(count(2)), count(2));
        {
            const std::jthread third = start(work);
            EXPECT_EQ(test::threadCount(), count(2));
            const std::jthread fourth = start(work);
            EXPECT_EQ(test::threadCount(), count(3));
        }
        EXPECT_EQ(stopped, 3);
    }
    EXPECT_EQ(stopped, 4);
    { const ThreadReserve unused(2); }
    EXPECT_EQ(test::threadCountOnceItIs(before), before);
}

TEST(ThreadReserve, RunsATaskWhoseResultTheFutureGives) {
    std::jthread thread;
    {
        ThreadReserve reserve(1);
        std::future<std::string> title = runTask(reserve.starter(), thread, [] { return std::string("the title"); });
        EXPECT_EQ(title.get(), "the title");
    }
    std::atomic<bool> done = false;
    std::future<void> ignored = runTask(startThread, thread, [&] { done = true; });
    thread = {};
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace kestrel
