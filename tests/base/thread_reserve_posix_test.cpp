#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <system_error>

#include "base/thread_reserve.h"

namespace kestrel {
namespace {

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Leaves this process room for one more thread's stack, not for two, then asks for four threads. Exits with 0 once the
// start has failed and the thread that started is ended; a start that hangs is ended by the alarm.
[[noreturn]] void reserveWithRoomForOneThread() {
    alarm(10);
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlim_t mapped = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    pthread_attr_t defaults;
    std::size_t stack = 0;
    if (pthread_getattr_default_np(&defaults) != 0 || pthread_attr_getstacksize(&defaults, &stack) != 0) _exit(2);
    pthread_attr_destroy(&defaults);
    const rlimit limit{.rlim_cur = mapped + stack + stack / 2, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    try {
        const ThreadReserve reserve(4);
    } catch (const std::system_error&) {
        _exit(0);
    }
    _exit(1);
}
#endif

TEST(ThreadReserve, EndsTheThreadsThatStartedWhenOneCannotStart) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers map memory of their own for each thread";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(reserveWithRoomForOneThread(), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace kestrel
