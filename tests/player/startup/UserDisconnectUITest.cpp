/*
 * Checks the routine that tries to bring a lost database connection back. Connection reports are
 * fed straight to DBProcessor, which keeps an online flag and a reconnect counter; a loss report
 * starts a routine that logs the counter, asks to go online and waits 15 seconds of game time
 * before testing again. The tests read attempts from the log and the fake database's call count.
 * Both flag and counter are shared by all routines, so the order of reports and frames matters.
 */
#include "player/startup/UserDisconnectUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "services/database/Database.h"
#include "support/EngineTest.h"
#include "support/TestCloud.h"

namespace {

// The reconnect routine against a database that stays away (going online is refused) unless a
// test lets it back.
class UserDisconnectUITest : public EngineTest {
protected:
    // The first frame settles the initial online state before the component exists, so each test
    // begins with no routine started and the counter at 0.
    void SetUp() override {
        cloud.db->refuseOnline = true;
        StepFrames(1); // the connection state at attach: online, counter 0
        ui = &host.CreateObject("Disconnect").Add<UserDisconnectUI>();
        StepFrames(1);
    }

    static void Report(bool connected) {
        DBProcessor::HandleConnectedChanged(
            {{services::Database::ConnectedPath, true, connected ? "true" : "false"}, ""});
    }
    // The counter values the routine wrote, in order (its plain-number lines).
    std::vector<int> Attempts() const {
        // Only lines made up entirely of digits count, so any other digits-only log line would be
        // taken for an attempt.
        std::vector<int> found;
        for (const auto& line : log.Lines())
            if (!line.text.empty() && line.text.find_first_not_of("0123456789") == std::string::npos)
                found.push_back(std::stoi(line.text));
        return found;
    }
    // The small tolerance keeps rounding in the summed steps from adding an extra one; 1 second at
    // 0.25 gives four steps.
    void StepSeconds(double seconds, double dt = 0.25) {
        for (double t = 0; t < seconds - 1e-9; t += dt) host.Step(dt);
    }
    // Starts a routine without going through a connection report.
    void StartOne() { ui->StartRoutine(ui->TryGoOnline()); }

    // Declared before cloud, so it is built first and destroyed last and can capture what cloud
    // logs in between.
    LogCapture log;
    TestCloud cloud{"u1"};
    UserDisconnectUI* ui = nullptr;
};

TEST_F(UserDisconnectUITest, AttemptsFifteenSecondsOfGameTimeApartUntilTheCounterPassesTheLimit) {
    // With the subscribers gone, each report only raises the counter, here from 0 to 3.
    DBProcessor::OnReconnectFailed.Clear(); // three losses without starting routines
    for (int i = 0; i < 3; ++i) Report(false);
    ASSERT_EQ(DBProcessor::GetReconnectCount(), 3);
    StartOne();
    EXPECT_EQ(Attempts(), std::vector<int>{3}) << "the first attempt is made at once";

    host.SetTimeScale(0);
    StepSeconds(60);
    EXPECT_EQ(Attempts(), std::vector<int>{3}) << "game time stands still at time scale 0";
    host.SetTimeScale(1);
    // 14.5 and then 1 second straddle the 15 second wait, so the checks on both sides pin its
    // length without relying on the exact frame.
    StepSeconds(14.5);
    EXPECT_EQ(Attempts(), std::vector<int>{3});
    StepSeconds(1);
    EXPECT_EQ(Attempts(), (std::vector<int>{3, 4}));
    StepSeconds(15);
    EXPECT_EQ(Attempts(), (std::vector<int>{3, 4, 5}));
    // The attempts at 3, 4 and 5 have been made, but the routine tests the counter again only
    // after its next wait, so the closing line is not due yet.
    EXPECT_FALSE(log.Contains("TryGoOnline finished , connection was'nt established"));
    StepSeconds(15);
    EXPECT_EQ(DBProcessor::GetReconnectCount(), 6);
    EXPECT_EQ(log.Count("TryGoOnline finished , connection was'nt established"), 1);
    EXPECT_EQ(cloud.db->onlineCalls, 3);
    StepSeconds(30);
    EXPECT_EQ(cloud.db->onlineCalls, 3) << "the routine has ended";
}

TEST_F(UserDisconnectUITest, RestoredConnectionEndsTheRoutineAtItsNextTest) {
    Report(false); // starts a routine: attempt at counter 1
    EXPECT_EQ(Attempts(), std::vector<int>{1});
    // The report resets the counter and sets the flag while the routine is still waiting. When the
    // wait ends it sees "online" and leaves without an attempt or the closing line.
    Report(true);
    EXPECT_EQ(DBProcessor::GetReconnectCount(), 0);
    StepSeconds(45);
    EXPECT_EQ(Attempts(), std::vector<int>{1});
    EXPECT_FALSE(log.Mentions("TryGoOnline finished"));
    EXPECT_TRUE(log.Contains("Connection changed toFalse"));
    EXPECT_TRUE(log.Contains("Connection changed toTrue"));
}

TEST_F(UserDisconnectUITest, WhileOnlineTheRoutineMakesNoAttempt) {
    StartOne();
    StepSeconds(20);
    EXPECT_TRUE(Attempts().empty());
    EXPECT_EQ(cloud.db->onlineCalls, 0);
    EXPECT_FALSE(log.Mentions("TryGoOnline finished"));

    // The refused calls raise the counter but leave the flag alone. The routine then makes no
    // attempt, yet a counter of 5 is enough for the closing line, although an offline routine
    // still makes an attempt at 5.
    for (int i = 0; i < 5; ++i) DBProcessor::GoOnline(); // counter 5, flag still online
    log.Clear();
    StartOne();
    StepSeconds(1);
    EXPECT_TRUE(Attempts().empty());
    EXPECT_EQ(log.Count("TryGoOnline finished , connection was'nt established"), 1);
}

TEST_F(UserDisconnectUITest, GainingFocusGoesOfflineAndTheLossReportBringsTheClientBack) {
    cloud.db->refuseOnline = false;
    host.SetFocus(true); // the player takes the client offline; the routine it starts sees "online"
    // Focus is reported on both sides of this call, and the journal must still hold a single
    // "offline" entry.
    Player::Instance();
    host.SetFocus(true);
    // These frames let the loss report start its routine and the restored connection reset the
    // counter to 0.
    StepFrames(3);
    EXPECT_TRUE(DBProcessor::ConnectionState());
    EXPECT_EQ(DBProcessor::GetReconnectCount(), 0);
    const auto journal = cloud.scripted->Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "offline"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "online"), 1);
    EXPECT_EQ(Attempts(), std::vector<int>{1}) << "one attempt, made by the routine the loss report started";
}

TEST_F(UserDisconnectUITest, PauseIsNoted) {
    // No frame is stepped between the calls and the checks, so the flag has to follow the pause
    // event at once.
    host.SetPaused(true);
    EXPECT_TRUE(ui->isAppPaused);
    host.SetPaused(false);
    EXPECT_FALSE(ui->isAppPaused);
    EXPECT_TRUE(log.Contains("Paused"));
    EXPECT_TRUE(log.Contains("Unpaused"));
}

} // namespace
