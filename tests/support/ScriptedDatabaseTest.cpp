/*
 * Checks the scripted database by itself, first with completions held back, then with failing and
 * cancelled paths and a flipped connection. Task states are read straight after each call, while
 * listener events and Then callbacks are looked at only after host.Step has run the main queue.
 * Nothing is shared between the tests, as the fixture gives each its own database.
 */
#include "support/ScriptedDatabase.h"

#include "support/EngineTest.h"

using namespace services;

namespace {

class ScriptedDatabaseTest : public EngineTest {
protected:
    ScriptedDatabase db;
};

TEST_F(ScriptedDatabaseTest, HeldCompletionsWaitForReleaseInOrder) {
    db.HoldCompletions(true);
    auto write = db.WriteJson("users/u1", R"({"coins":3})");
    auto read = db.Read("users/u1/coins");
    EXPECT_FALSE(write.IsDone());
    EXPECT_EQ(db.HeldCount(), 2u);
    EXPECT_EQ(db.Tree()["users"]["u1"]["coins"], 3) << "the write is made; only its answer waits";
    std::vector<std::string> order;
    write.Then(host.MainQueue(), [&](const auto&) { order.push_back("write"); });
    read.Then(host.MainQueue(), [&](const auto&) { order.push_back("read"); });
    // Releasing finishes the tasks, but their continuations wait in the main queue, so order is
    // filled by the step that follows.
    db.ReleaseHeld();
    host.Step(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"write", "read"}));
    EXPECT_EQ(read.Result().json, "3");
}

TEST_F(ScriptedDatabaseTest, FailedAndCancelledPathsAndConnectionFlips) {
    std::vector<ValueEvent> coins;
    std::vector<std::string> connected;
    db.Listen("users/u1/coins", [&](const ValueEvent& e) { coins.push_back(e); });
    db.Listen(Database::ConnectedPath, [&](const ValueEvent& e) { connected.push_back(e.snapshot.json); });
    // The rule sits one level above the listened path, so it ends the coins listener as well as
    // failing the write below.
    db.FailPath("users/u1", "Permission denied", 42);
    db.CancelPath("stories");
    auto failed = db.WriteJson("users/u1/coins", "1");
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_EQ(failed.Error().code, 42);
    EXPECT_FALSE(db.Tree().contains("users")) << "a failed write changes nothing";
    EXPECT_TRUE(db.Read("stories/QY").IsCancelled());
    EXPECT_TRUE(db.WriteJson("other", "1").IsCompleted());

    db.SetConnected(false);
    db.GoOnline();
    host.Step(0.016);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_FALSE(coins[0].Failed());
    EXPECT_EQ(coins[1].error, "Permission denied");
    // The first "true" is the state reported on listening; the drop and the return add the other
    // two.
    EXPECT_EQ(connected, (std::vector<std::string>{"true", "false", "true"}));
    EXPECT_EQ(db.Journal().back(), "online");
    db.ClearFaults();
    EXPECT_TRUE(db.WriteJson("users/u1/coins", "1").IsCompleted());
}

} // namespace
