#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Subscription;

// A multicast event (Observer). Raising with no subscribers is a no-op, so callers never check.
// Handlers may subscribe or unsubscribe while the event is being raised: a handler removed during a
// raise is not called afterwards; one added during a raise is called from the next raise on.
//
// Connect gives a Subscription that ends when it is destroyed; that is how a component listens to
// an event that outlives it. Subscribe gives a bare token, for listeners that live as long as the
// event does (its owner's own handlers, a test's).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete; // subscriptions refer to this event's handler list
    Event& operator=(const Event&) = delete;

    Token Subscribe(Handler handler) {
        auto& state = *state_;
        state.handlers.push_back({++state.lastToken, std::move(handler), true});
        return state.lastToken;
    }

    [[nodiscard]] Subscription Connect(Handler handler);

    void Unsubscribe(Token token) { Remove(*state_, token); }

    void Raise(Args... args) {
        if (state_->handlers.empty()) return; // signals raised often are mostly unheard
        // The handler list stays alive while it is raised, even when a handler destroys the event.
        const auto keep = state_;
        auto& state = *keep;
        ++state.raising;
        const std::size_t count = state.handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!state.handlers[i].live) continue;
            auto handler = state.handlers[i].handler; // the vector may grow while it runs
            handler(args...);
        }
        if (--state.raising == 0) Compact(state);
    }

    void Clear() {
        for (auto& entry : state_->handlers) entry.live = false;
        if (state_->raising == 0) Compact(*state_);
    }

    std::size_t Count() const {
        const auto& handlers = state_->handlers;
        return static_cast<std::size_t>(
            std::count_if(handlers.begin(), handlers.end(), [](const Entry& e) { return e.live; }));
    }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    struct State {
        std::vector<Entry> handlers;
        Token lastToken = 0;
        int raising = 0;
    };
    static void Remove(State& state, Token token) {
        for (auto& entry : state.handlers)
            if (entry.token == token) entry.live = false;
        if (state.raising == 0) Compact(state);
    }
    static void Compact(State& state) {
        std::erase_if(state.handlers, [](const Entry& e) { return !e.live; });
    }
    std::shared_ptr<State> state_;
};

// One handler's place in an event, ended when the subscription is destroyed or reset. It holds the
// event's handler list weakly, so it may outlive the event, or follow a Clear, and then ends nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete; // two owners would end one place twice
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : end_(std::move(other.end_)) { other.end_ = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            end_ = std::move(other.end_);
            other.end_ = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto end = std::move(end_)) {
            end_ = nullptr;
            end();
        }
    }
    bool Active() const { return static_cast<bool>(end_); }

private:
    template <class... Args>
    friend class Event;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    std::function<void()> end_;
};

template <class... Args>
Subscription Event<Args...>::Connect(Handler handler) {
    const Token token = Subscribe(std::move(handler));
    return Subscription([weak = std::weak_ptr<State>(state_), token] {
        if (auto state = weak.lock()) Remove(*state, token);
    });
}
