#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "common/Event.h"

namespace {

TEST(EventTest, ASubscriptionEndsWhenItGoesAndIsSafeAfterTheEventOrAClear) {
    Event<int> event;
    int heard = 0;
    {
        const Subscription scoped = event.Connect([&](int n) { heard += n; });
        event.Raise(1);
    }
    event.Raise(10);
    EXPECT_EQ(heard, 1);

    Subscription moved = event.Connect([&](int n) { heard += n; });
    Subscription owner = std::move(moved); // the place moves; the moved-from one ends nothing
    moved.Reset();
    event.Raise(100);
    EXPECT_EQ(heard, 101);
    event.Clear();
    owner.Reset(); // after a Clear: nothing left to end
    EXPECT_EQ(event.Count(), 0u);

    auto gone = std::make_unique<Event<>>();
    Subscription outlives = gone->Connect([] {});
    gone.reset();
    outlives.Reset(); // the event went first; under AddressSanitizer, nothing freed is touched
    EXPECT_FALSE(outlives.Active());
}

TEST(EventTest, AHandlerMayEndItsOwnSubscriptionWhileTheEventIsRaised) {
    Event<> event;
    int calls = 0;
    Subscription self;
    self = event.Connect([&] {
        ++calls;
        self.Reset();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

} // namespace
