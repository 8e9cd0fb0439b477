/*
 * Counts the process's threads from the folder where Linux lists one entry for each, and offers
 * two ways to wait by polling until that count can be relied on.
 */
#include "support/base/threads.h"

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

namespace kestrel::test {

std::optional<std::size_t> threadCount() {
#ifdef _WIN32
    // A Windows program run on Linux may see a folder of that name, which does not list its threads.
    return std::nullopt;
#else
    const std::filesystem::path tasks = "/proc/self/task";
    // Other systems without this folder, such as macOS, give nothing here; the iterator below
    // would throw on a missing folder.
    if (!std::filesystem::is_directory(tasks)) return std::nullopt;
    const auto entries = std::filesystem::directory_iterator(tasks);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
#endif
}

std::optional<std::size_t> settledThreadCount() {
    std::optional<std::size_t> count = threadCount();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::optional<std::size_t> again = threadCount();
        // Two empty results are equal as well, so where threads cannot be counted this ends after
        // one sleep.
        if (again == count) return count;
        count = again;
    }
}

std::optional<std::size_t> threadCountOnceItIs(std::optional<std::size_t> wanted) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::optional<std::size_t> count = threadCount();
    // A count that is right at once returns without a sleep. After the deadline the last count is
    // returned as it is, so the caller still has to compare it.
    while (count != wanted && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = threadCount();
    }
    return count;
}

}  // namespace kestrel::test
