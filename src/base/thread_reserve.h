#pragma once

#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrel {

/// What a thread runs; it is given the thread's own stop token.
using ThreadWork = std::function<void(std::stop_token)>;
/// Gives a thread that runs the work. Destroying the thread asks the work to stop and waits for it, as for any
/// `std::jthread`.
using ThreadStart = std::function<std::jthread(ThreadWork)>;

/// A new thread.
std::jthread startThread(ThreadWork work);

/// Runs `task` on a thread from `start`, as `std::async` would, and keeps the thread in `thread`: the task ends before
/// `thread` does, whatever became of the future.
template <typename Task>
std::future<std::invoke_result_t<Task>> runTask(const ThreadStart& start, std::jthread& thread, Task task) {
    auto packaged = std::make_shared<std::packaged_task<std::invoke_result_t<Task>()>>(std::move(task));
    std::future<std::invoke_result_t<Task>> result = packaged->get_future();
    thread = start([packaged](const std::stop_token&) { (*packaged)(); });
    return result;
}

/// Threads started before their work is known. While the dynamic loader loads a library, every start of a thread in
/// the process waits for it to end; work handed to these threads then starts at once. Main thread only.
class ThreadReserve {
public:
    /// Starts `count` threads, each of which waits for its work.
    explicit ThreadReserve(int count);
    /// Ends the threads that were not handed out.
    ~ThreadReserve();
    ThreadReserve(const ThreadReserve&) = delete;
    ThreadReserve& operator=(const ThreadReserve&) = delete;

    /// A waiting thread that runs the work from now on, or a new thread once none is left.
    std::jthread start(ThreadWork work);
    /// Calls `start`; valid as long as this is.
    ThreadStart starter();

private:
    struct Waiting {
        std::promise<ThreadWork> work;
        std::jthread thread;
    };
    void endWaiting();

    std::vector<Waiting> waiting_;
};

}  // namespace kestrel
