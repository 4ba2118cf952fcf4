/*
 * Carries the outcome of asynchronous work from a producer to its consumers through one shared,
 * mutex-guarded state. The producer holds a Source and finishes the state once; copies of Task
 * read it and attach work with Then, which posts that work to an executor and returns a further
 * task for its outcome. Work attached before the finish is queued in the state, work attached
 * later is handed to the executor at once. A default-made Task has no state, so Valid must hold
 * before its status, result or continuations are used.
 */
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Executor.h"

namespace engine {

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };

struct TaskError {
    std::string message;
    int code = 0;
};

template <class T>
class Task;

namespace detail {
template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskState {
    std::mutex mutex;
    TaskStatus status = TaskStatus::Pending;
    // Filled only by a successful SetResult, so T needs no default constructor for the task to be
    // pending.
    std::optional<TaskValue<T>> value;
    TaskError error;
    std::vector<std::function<void()>> continuations;

    // Returns false when the task had already finished: a task finishes once.
    template <class Fill>
    bool Finish(TaskStatus to, Fill&& fill) {
        // The continuations are taken out under the lock and called after it is released: one that
        // reads Status or Result locks the same mutex again and would otherwise deadlock.
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex);
            if (status != TaskStatus::Pending) return false;
            // The value goes in before the status changes; if building it throws, the task is
            // still Pending and can yet be given an error, as Then does.
            fill();
            status = to;
            run.swap(continuations);
        }
        for (auto& c : run) c();
        return true;
    }
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};
} // namespace detail

// The outcome of asynchronous work: pending, then completed (with a value), faulted (with a message
// and an error code) or cancelled. Continuations run on the executor they are given.
template <class T>
class Task {
public:
    using Value = detail::TaskValue<T>;

    Task() = default;

    TaskStatus Status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    bool IsCompleted() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
    bool Valid() const { return static_cast<bool>(state_); }

    // The value of a completed task; anything else is a programming error.
    const Value& Result() const {
        // The returned reference outlives this lock because a completed value is not written
        // again; it lasts as long as some Task or Source shares the state.
        std::lock_guard lock(state_->mutex);
        if (state_->status != TaskStatus::Completed) throw std::logic_error("Task has no result");
        return *state_->value;
    }
    TaskError Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    // Runs `next(task)` on `executor` once this task is done; the returned task carries what next
    // returns (or the message of what it throws, as a fault).
    template <class F>
    auto Then(Executor& executor, F next) const {
        using R = std::invoke_result_t<F, const Task<T>&>;
        auto source = std::make_shared<typename Task<R>::Source>();
        Task<R> result = source->GetTask();
        Task<T> self = *this;
        // The closure keeps this task's state and the new source alive until it runs. The executor
        // is held by reference, so it must outlive the wait. The closure is stored in a
        // std::function, so next must be copyable.
        auto run = [self, source, next = std::move(next), &executor]() mutable {
            executor.Post([self, source, next = std::move(next)]() mutable {
                try {
                    if constexpr (std::is_void_v<R>) {
                        next(self);
                        source->SetResult();
                    } else {
                        source->SetResult(next(self));
                    }
                } catch (const std::exception& e) {
                    // The error code is 0 here, and a thrown object that does not derive from
                    // std::exception passes on to the executor.
                    source->SetError(e.what());
                }
            });
        };
        AddContinuation(std::move(run));
        return result;
    }

    static Task FromResult(Value value = {}) {
        Source s;
        if constexpr (std::is_void_v<T>) s.SetResult();
        else s.SetResult(std::move(value));
        return s.GetTask();
    }
    static Task FromError(std::string message, int code = 0) {
        Source s;
        s.SetError(std::move(message), code);
        return s.GetTask();
    }
    static Task FromCancelled() {
        Source s;
        s.SetCancelled();
        return s.GetTask();
    }

    // The producer side: completes the task once; later calls return false.
    class Source {
    public:
        Source() : state_(std::make_shared<detail::TaskState<T>>()) {}
        Task GetTask() const { return Task(state_); }
        template <class... A>
        bool SetResult(A&&... value) {
            return state_->Finish(TaskStatus::Completed, [&] { state_->value.emplace(std::forward<A>(value)...); });
        }
        bool SetError(std::string message, int code = 0) {
            return state_->Finish(TaskStatus::Faulted, [&] { state_->error = {std::move(message), code}; });
        }
        bool SetCancelled() {
            return state_->Finish(TaskStatus::Cancelled, [&] { state_->error = {"The task was cancelled", 0}; });
        }

    private:
        std::shared_ptr<detail::TaskState<T>> state_;
    };

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    // Checking and queuing share one lock, so a finish on another thread cannot slip between them
    // and leave the continuation uncalled.
    void AddContinuation(std::function<void()> c) const {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status == TaskStatus::Pending) {
                state_->continuations.push_back(std::move(c));
                return;
            }
        }
        c();
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
using TaskSource = typename Task<T>::Source;

} // namespace engine
