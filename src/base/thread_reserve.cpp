#include "base/thread_reserve.h"

#include <utility>

namespace kestrel {

std::jthread startThread(ThreadWork work) {
    return std::jthread(std::move(work));
}

// A thread that cannot start ends those that did before the error leaves.
ThreadReserve::ThreadReserve(int count) {
    waiting_.resize(static_cast<std::size_t>(count));
    try {
        for (Waiting& waiting : waiting_) {
            waiting.thread = std::jthread([work = waiting.work.get_future()](const std::stop_token& stop) mutable {
                if (const ThreadWork given = work.get()) given(stop);
            });
        }
    } catch (...) {
        endWaiting();
        throw;
    }
}

ThreadReserve::~ThreadReserve() {
    endWaiting();
}

// An empty work ends a thread that is still waiting; each thread is then joined as `waiting_` goes.
void ThreadReserve::endWaiting() {
    for (Waiting& waiting : waiting_) waiting.work.set_value(nullptr);
}

std::jthread ThreadReserve::start(ThreadWork work) {
    if (waiting_.empty()) return startThread(std::move(work));
    Waiting waiting = std::move(waiting_.back());
    waiting_.pop_back();
    waiting.work.set_value(std::move(work));
    return std::move(waiting.thread);
}

ThreadStart ThreadReserve::starter() {
    return [this](ThreadWork work) { return start(std::move(work)); };
}

}  // namespace kestrel
