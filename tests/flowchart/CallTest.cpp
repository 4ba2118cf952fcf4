/*
 * Checks what a call command does to the block that holds it and to the block it starts. A table
 * runs the same caller and target under the different call modes, with the target in the same
 * flowchart or in another, and reads the outcome from the order of names in the shared journal.
 * The remaining cases cover a block that calls itself, a target that is already running, and the
 * choice of the command at which the target starts.
 */
#include "flowchart/Call.h"

#include <gtest/gtest.h>

#include "flowchart/FlowchartFixture.h"
#include "flowchart/FrameworkCommands.h"

using namespace Quillon;

namespace {

struct ModeCase {
    const char* name;
    CallMode mode;
    // Puts the target on a second object with its own flowchart; the call then needs
    // targetFlowchart set as well as targetBlock.
    bool otherFlowchart;
    std::vector<std::string> afterCall; // journal right after the caller started
    // True only in the rows that wait for the target; in the others the caller has ended before
    // ExecuteBlock returns.
    bool callerRunningAfterCall;
    std::vector<std::string> afterTarget; // journal once the target's waiting command continued
    // Lets GoogleTest print a failing case by its name instead of as raw bytes.
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

class CallModeTest : public FlowchartFixture, public testing::WithParamInterface<ModeCase> {};

// Caller: A, Call(Target), B, and "done" when it ends. Target: T1, T2 (waits).
TEST_P(CallModeTest, ModeDecidesWhatTheCallerDoes) {
    const ModeCase& c = GetParam();
    Flowchart* targetFlowchart = flowchart;
    if (c.otherFlowchart) targetFlowchart = &host.CreateObject("Other").Add<Flowchart>();
    Block& target = targetFlowchart->AddBlock("Target");
    target.AddCommand<TraceCommand>(journal, "T1");
    // This command waits, so the target is still running when the call has been made and the state
    // of the caller can be checked in between.
    target.AddCommand<TraceCommand>(journal, "T2", true);

    Block& caller = flowchart->AddBlock("Caller");
    caller.AddCommand<TraceCommand>(journal, "A");
    Call& call = caller.AddCommand<Call>();
    call.targetBlock = target.GetHandle<Block>();
    // Left unset for a target in the caller's own flowchart; the block handle is enough there.
    if (c.otherFlowchart) call.targetFlowchart = targetFlowchart->GetHandle<Flowchart>();
    call.callMode = c.mode;
    caller.AddCommand<TraceCommand>(journal, "B");

    int callerDone = 0;
    // The completion action writes to the same journal as the commands, so the place of "done"
    // shows when the caller ended. Stop gives T1, T2, done, while StopThenCall gives done, T1, T2.
    flowchart->ExecuteBlock(&caller, 0, [&] {
        ++callerDone;
        journal.push_back("done");
    });
    EXPECT_EQ(journal, c.afterCall);
    EXPECT_EQ(caller.IsExecuting(), c.callerRunningAfterCall);
    EXPECT_TRUE(target.IsExecuting());

    // T2 is the target's last command, so this ends the target. Under WaitUntilFinished that
    // releases the caller, which then enters B and completes.
    target.ActiveCommand()->Continue();
    StepFrames(3);
    EXPECT_EQ(journal, c.afterTarget);
    EXPECT_FALSE(caller.IsExecuting());
    EXPECT_FALSE(target.IsExecuting());
    // Whichever way the caller ends, by a stop or by reaching its last command, its completion
    // action runs once.
    EXPECT_EQ(callerDone, 1);
}

// Where the caller does not wait, both journals are equal, since continuing T2 adds nothing. B
// appears only under Continue and WaitUntilFinished; the two stopping modes end the caller before
// it. The rows with another flowchart expect the same order as their counterparts in one
// flowchart.
INSTANTIATE_TEST_SUITE_P(Cases, CallModeTest,
                         testing::Values(ModeCase{"StopStopsTheCallerAfterStartingTheTarget",
                                                  CallMode::Stop,
                                                  false,
                                                  {"A", "T1", "T2", "done"},
                                                  false,
                                                  {"A", "T1", "T2", "done"}},
                                         ModeCase{"ContinueGoesOn",
                                                  CallMode::Continue,
                                                  false,
                                                  {"A", "T1", "T2", "B", "done"},
                                                  false,
                                                  {"A", "T1", "T2", "B", "done"}},
                                         ModeCase{"WaitUntilFinishedWaitsForTheTarget",
                                                  CallMode::WaitUntilFinished,
                                                  false,
                                                  {"A", "T1", "T2"},
                                                  true,
                                                  {"A", "T1", "T2", "B", "done"}},
                                         ModeCase{"StopThenCallStopsBeforeStartingTheTarget",
                                                  CallMode::StopThenCall,
                                                  false,
                                                  {"A", "done", "T1", "T2"},
                                                  false,
                                                  {"A", "done", "T1", "T2"}},
                                         ModeCase{"OtherFlowchartStop",
                                                  CallMode::Stop,
                                                  true,
                                                  {"A", "T1", "T2", "done"},
                                                  false,
                                                  {"A", "T1", "T2", "done"}},
                                         ModeCase{"OtherFlowchartWaitUntilFinished",
                                                  CallMode::WaitUntilFinished,
                                                  true,
                                                  {"A", "T1", "T2"},
                                                  true,
                                                  {"A", "T1", "T2", "B", "done"}},
                                         ModeCase{"OtherFlowchartStopThenCall",
                                                  CallMode::StopThenCall,
                                                  true,
                                                  {"A", "done", "T1", "T2"},
                                                  false,
                                                  {"A", "done", "T1", "T2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowchartFixture, CallOnItsOwnBlockRestartsItAndDoesNotStopIt) {
    Block& block = flowchart->AddBlock("Loop");
    // Waits each time it is entered; without that the block would go round and round within one
    // frame.
    block.AddCommand<TraceCommand>(journal, "A", true);
    Call& call = block.AddCommand<Call>(); // default mode Stop
    call.targetBlock = block.GetHandle<Block>();
    flowchart->ExecuteBlock(&block);
    // Goes on to the call at position 1, which sends the block back to position 0, where A is
    // entered a second time and waits again.
    block.ActiveCommand()->Continue();
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A"}));
    EXPECT_TRUE(block.IsExecuting()) << "the call sent the block back to its start; its mode must not stop it";
    // A block that calls itself is by nature running, so the refusal given to other running
    // targets must not apply here.
    EXPECT_FALSE(log.Mentions("already running"));
}

// Stop ends the caller only when the call did start its target. Here the start is refused because
// the target waits in T, so the caller goes on and enters B.
TEST_F(FlowchartFixture, CallOnARunningTargetWarnsAndTheCallerGoesOn) {
    Block& target = TraceBlock("Target", {"T?"});
    Block& caller = flowchart->AddBlock("Caller");
    Call& call = caller.AddCommand<Call>(); // default mode Stop
    call.targetBlock = target.GetHandle<Block>();
    caller.AddCommand<TraceCommand>(journal, "B");
    // Must come before the caller's start, so that the call meets a running target.
    flowchart->ExecuteBlock(&target);
    flowchart->ExecuteBlock(&caller);
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Target cannot be called/executed, it is already running."));
    EXPECT_EQ(journal, (std::vector<std::string>{"T", "B"}));
    EXPECT_TRUE(target.IsExecuting());
}

// The target's positions are T0 0, T1 1, label 2, T3 3. Starting at 1 gives T1 and T3; the label
// "late" wins over the index 0 and gives T3 alone; the unknown label falls back to its index 3 and
// gives T3 again.
TEST_F(FlowchartFixture, CallStartsAtItsIndexOrAtANamedLabel) {
    Block& target = flowchart->AddBlock("Target");
    target.AddCommand<TraceCommand>(journal, "T0");
    target.AddCommand<TraceCommand>(journal, "T1");
    target.AddCommand<Label>().key = "Late";
    target.AddCommand<TraceCommand>(journal, "T3");
    Block& caller = flowchart->AddBlock("Caller");
    Call& byIndex = caller.AddCommand<Call>();
    byIndex.LoadData(&target, 1); // the importer's setter
    // Needed here and on the next call, as the default mode Stop would end the caller before the
    // calls that follow. The last call has nothing after it and keeps the default.
    byIndex.callMode = CallMode::WaitUntilFinished;
    Call& byLabel = caller.AddCommand<Call>();
    // The same two values in a list. A std::any gives its value back only as the exact type
    // stored, here a Block pointer and an int.
    byLabel.LoadData(std::vector<std::any>{&target, 0});
    byLabel.startLabel.val = "late";
    byLabel.callMode = CallMode::WaitUntilFinished;
    Call& unknownLabel = caller.AddCommand<Call>();
    unknownLabel.LoadData(&target, 3);
    unknownLabel.startLabel.val = "nowhere";
    flowchart->ExecuteBlock(&caller);
    EXPECT_EQ(journal, (std::vector<std::string>{"T1", "T3", "T3", "T3"}));
}

} // namespace
