#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Somewhere to run work: the main-thread queue, or a worker.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void Post(std::function<void()> work) = 0;
};

// Work held in order until its owner runs it; Post may be called from any thread.
class QueueExecutor : public Executor {
public:
    void Post(std::function<void()> work) override;
    std::size_t Pending() const;

protected:
    std::deque<std::function<void()>> TakeAll();
    std::function<void()> TakeOne(); // empty when nothing is queued

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// Work posted from any thread, run on the main thread when the host drains it once per frame
// (Event Queue). Work posted while draining waits for the next frame.
class MainThreadQueue final : public QueueExecutor {
public:
    // Runs what was queued when the drain began; returns how many ran.
    std::size_t Drain();
};

// A worker that runs nothing until told to: tests decide when background work completes.
class ManualExecutor final : public QueueExecutor {
public:
    bool RunOne();
    // Runs until empty, including work that the work itself posts; returns how many ran.
    std::size_t RunAll();
};

// Real worker threads, for the running app.
class ThreadPoolExecutor final : public Executor {
public:
    explicit ThreadPoolExecutor(unsigned threads = 2);
    ThreadPoolExecutor(const ThreadPoolExecutor&) = delete; // owns threads
    ThreadPoolExecutor& operator=(const ThreadPoolExecutor&) = delete;
    ~ThreadPoolExecutor() override;
    void Post(std::function<void()> work) override;

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine
