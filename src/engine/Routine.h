#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for; the host checks it once per frame (end-of-frame waits at the
// end of the frame).
struct WaitFrames {
    std::uint64_t untilFrame;
};
struct WaitScaled {
    double untilTime;
    std::uint64_t notBeforeFrame;
};
struct WaitReal {
    double untilTime;
    std::uint64_t notBeforeFrame;
};
struct WaitCondition {
    std::function<bool()> ready;
};
struct WaitEndOfFrame {
    std::uint64_t frame;
};
using Wait = std::variant<std::monostate, WaitFrames, WaitScaled, WaitReal, WaitCondition, WaitEndOfFrame>;

// The shared state of one started routine: its innermost running coroutine and what it waits for.
struct RoutineState {
    std::coroutine_handle<> leaf;
    Wait wait;
    bool done = false;
    std::exception_ptr error;
};

// A frame-stepped routine written as a C++20 coroutine. It may `co_await` the waits below or another
// Routine (which runs to its end first). It is started by Component::StartRoutine or Host::StartRoutine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.state->leaf = p.continuation;
                    return p.continuation;
                }
                p.state->done = true;
                p.state->error = p.error;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete; // a coroutine frame has one owner
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it in place; the awaiting one goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        auto& child = handle_.promise();
        child.state = parent.promise().state;
        child.continuation = parent;
        child.state->leaf = handle_;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    friend class Host;
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// Shared shape of the wait awaitables: record the wait in the routine's state and suspend.
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const { return static_cast<const Derived*>(this)->Ready(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        h.promise().state->leaf = h;
        h.promise().state->wait = static_cast<const Derived*>(this)->MakeWait();
    }
    void await_resume() const noexcept {}
    bool Ready() const { return false; }
};
} // namespace detail

// Resumes in the next frame.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
    Wait MakeWait() const;
};

// Resumes after `count` frames (at least one).
struct Frames : detail::WaitAwaiter<Frames> {
    explicit Frames(std::uint64_t count) : count(count) {}
    std::uint64_t count;
    Wait MakeWait() const;
};

// Resumes once this many seconds of scaled game time have passed (never while the time scale is 0).
struct Seconds : detail::WaitAwaiter<Seconds> {
    explicit Seconds(double seconds) : seconds(seconds) {}
    double seconds;
    Wait MakeWait() const;
};

// Resumes once this many seconds of unscaled time have passed, whatever the time scale.
struct RealSeconds : detail::WaitAwaiter<RealSeconds> {
    explicit RealSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    Wait MakeWait() const;
};

// Resumes in the first frame in which the condition holds (at once when it already holds).
struct Until : detail::WaitAwaiter<Until> {
    explicit Until(std::function<bool()> ready) : ready(std::move(ready)) {}
    std::function<bool()> ready;
    bool Ready() const { return ready(); }
    Wait MakeWait() const { return WaitCondition{ready}; }
};

// Resumes at the end of the current frame, after tweens and late updates.
struct EndOfFrame : detail::WaitAwaiter<EndOfFrame> {
    Wait MakeWait() const;
};

} // namespace engine
