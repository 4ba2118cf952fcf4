#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// A multicast event (Observer). Raising with no subscribers is a no-op, so callers never check.
// Handlers may subscribe or unsubscribe while the event is being raised: a handler removed during a
// raise is not called afterwards; one added during a raise is called from the next raise on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler), true});
        return lastToken_;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : handlers_)
            if (entry.token == token) entry.live = false;
        if (raising_ == 0) Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!handlers_[i].live) continue;
            auto handler = handlers_[i].handler; // the vector may grow while it runs
            handler(args...);
        }
        if (--raising_ == 0) Compact();
    }

    void Clear() {
        for (auto& entry : handlers_) entry.live = false;
        if (raising_ == 0) Compact();
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.live; }));
    }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.live; });
    }
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
    int raising_ = 0;
};
