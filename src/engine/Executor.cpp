/*
 * Holds posted functions in order and runs them later, either when an owner asks or on worker
 * threads. The queue classes take work out under the lock and run it after releasing it, so
 * running work may post more without deadlock. The thread pool keeps its own queue and wakes a
 * sleeping worker for each post.
 */
#include "engine/Executor.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

void QueueExecutor::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

std::size_t QueueExecutor::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::deque<std::function<void()>> QueueExecutor::TakeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(queue_, {});
}

std::function<void()> QueueExecutor::TakeOne() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return {};
    auto work = std::move(queue_.front());
    queue_.pop_front();
    return work;
}

std::size_t MainThreadQueue::Drain() {
    // Taking the whole batch first leaves new posts for the next drain. A standard exception is
    // logged and the rest still run; the returned count includes failures.
    auto batch = TakeAll();
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(Log::Format("Main-thread action failed: {0}", e.what()));
        }
    }
    return batch.size();
}

bool ManualExecutor::RunOne() {
    auto work = TakeOne();
    if (!work) return false;
    // Exceptions reach the caller here, unlike in Drain.
    work();
    return true;
}

std::size_t ManualExecutor::RunAll() {
    std::size_t ran = 0;
    while (RunOne()) ++ran;
    return ran;
}

ThreadPoolExecutor::ThreadPoolExecutor(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

ThreadPoolExecutor::~ThreadPoolExecutor() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker cannot miss it between testing the condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void ThreadPoolExecutor::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadPoolExecutor::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone does not end a worker; queued work is finished first, and the
            // destructor waits for it.
            if (queue_.empty()) return; // stopping and drained
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(Log::Format("Worker task failed: {0}", e.what()));
        }
    }
}

} // namespace engine
