/*
 * Checks that CallForks notes its target block's name as a fork of the slot's current episode,
 * saves only when that name is new there, and calls the block either way. The tests build small
 * flowcharts whose trace commands write to a shared journal: the journal gives the order in which
 * things ran, while Forks and Saves give what was recorded. Recording does not depend on the call
 * succeeding, and the call does not depend on a story being current.
 */
#include "story/runtime/forks/CallForks.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "story/assets/current/StoriesService.h"
#include "story/runtime/ForkFixture.h"

using namespace Quillon;

namespace {

// One row of the recording test: the slot's state before the call, the fork table expected after
// it, and the number of saves it may cost.
struct RecordCase {
    const char* name;
    int progress; // the slot's episode index
    ForkTable before;
    bool nullList; // the slot's fork list read as null
    ForkTable after;
    int saves;
    // gtest finds this by argument-dependent lookup and prints the row's name in place of its raw
    // bytes.
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class CallForksTest : public ForkFixture {};

class CallForksRecordTest : public ForkFixture, public testing::WithParamInterface<RecordCase> {};

// Main: CallForks(Side, Continue), "after". Side: "side".
TEST_P(CallForksRecordTest, RecordsTheTargetAsAForkOfTheCurrentEpisode) {
    const RecordCase& c = GetParam();
    SetForks(c.before, c.progress);
    // Done after SetForks so that the slot has no list when the block runs, whatever was written
    // before.
    if (c.nullList) Slot().Forks.reset();
    Block& side = TraceBlock("Side", {"side"});
    Block& main = flowchart->AddBlock("Main");
    CallForks& call = main.AddCommand<CallForks>();
    call.LoadData(&side, 0);
    // A command left alone has mode Stop, which would end Main before "after" is traced.
    call.callMode = CallMode::Continue;
    main.AddCommand<TraceCommand>(journal, "after");

    Run(main);
    EXPECT_EQ(journal, (std::vector<std::string>{"side", "after"}));
    EXPECT_EQ(Forks(), c.after);
    EXPECT_EQ(Saves(), c.saves);
}

// With progress 2 and an empty table, lists 0 and 1 are made empty so that "Side" lands at index
// 2. The search for a known id covers the current episode alone: "Side" at index 0 does not stop
// it from being recorded at index 1, whereas "Side" already at index 1 costs no save.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallForksRecordTest,
    testing::Values(RecordCase{"FirstEpisode", 0, {}, false, {{"Side"}}, 1},
                    RecordCase{"LaterEpisodePadsTheEpisodesBefore", 2, {}, false, {{}, {}, {"Side"}}, 1},
                    RecordCase{"NullListIsMade", 1, {}, true, {{}, {"Side"}}, 1},
                    RecordCase{"KeepsTheForksAlreadyThere", 1, {{"a"}, {"b"}}, false, {{"a"}, {"b", "Side"}}, 1},
                    RecordCase{"AlreadyRecordedSavesNothing", 1, {{}, {"Side"}}, false, {{}, {"Side"}}, 0},
                    RecordCase{"SameIdInAnotherEpisodeIsRecordedAgain", 1, {{"Side"}}, false, {{"Side"}, {"Side"}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallForksTest, PassingTheSameForkTwiceRecordsItOnceAndSavesOnce) {
    Block& side = TraceBlock("Side", {"side"});
    Block& main = flowchart->AddBlock("Main");
    for (int i = 0; i < 2; ++i) {
        CallForks& call = main.AddCommand<CallForks>();
        // This overload takes the target as a std::any holding a Block*; a value of another type
        // clears the target, as a later test shows.
        call.LoadData(std::vector<std::any>{&side});
        call.callMode = CallMode::Continue;
    }
    Run(main);
    // Only the recording is skipped the second time; the block itself is called twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"side", "side"}));
    EXPECT_EQ(Forks(), (ForkTable{{"Side"}}));
    EXPECT_EQ(Saves(), 1) << "the second pass finds the id and saves nothing";
}

TEST_F(CallForksTest, TheForkIsRecordedWhenTheCallIsRefusedOrRestartsItsOwnBlock) {
    // A running target: refused with the warning, the caller goes on.
    Block& busy = TraceBlock("Busy", {"busy?"});
    Block& caller = flowchart->AddBlock("Caller");
    caller.AddCommand<CallForks>().LoadData(&busy, 0);
    caller.AddCommand<TraceCommand>(journal, "after");
    // Started first, so that Busy is still waiting in its trace command when Caller tries to call
    // it.
    flowchart->ExecuteBlock(&busy);
    Run(caller);
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Busy cannot be called/executed, it is already running."));
    EXPECT_EQ(journal, (std::vector<std::string>{"busy", "after"}));

    // Its own block: back to the first command, which waits.
    Block& loop = TraceBlock("Loop", {"loop?"});
    loop.AddCommand<CallForks>().LoadData(&loop, 0);
    Run(loop);
    // Releases the waiting first command. CallForks runs next and sends the block back to its
    // start, where "loop" is traced again and waits, so the block is still executing below.
    loop.ActiveCommand()->Continue();
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"busy", "after", "loop", "loop"}));
    EXPECT_TRUE(loop.IsExecuting());
    EXPECT_EQ(Forks(), (ForkTable{{"Busy", "Loop"}}));
    // One save for Busy and one for Loop, which share the list of the same episode.
    EXPECT_EQ(Saves(), 2);
}

TEST_F(CallForksTest, WithoutATargetNothingIsRecordedAndOnlyTheModeActs) {
    Block& main = flowchart->AddBlock("Main");
    CallForks& call = main.AddCommand<CallForks>();
    call.LoadData(std::vector<std::any>{std::string("not a block")}); // clears the target
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    EXPECT_TRUE(journal.empty()) << "mode Stop stops the block";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Forks(), ForkTable{});
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(call.GetSummary(), "<None> : Stop");
}

TEST_F(CallForksTest, WaitsForATargetOfAnotherFlowchartAndRecordsItsName) {
    auto& other = host.CreateObject("Other").Add<Flowchart>();
    Block& target = other.AddBlock("Target");
    // The last argument makes this command wait until it is continued, which holds the target open
    // while Main is checked.
    target.AddCommand<TraceCommand>(journal, "T", true);
    Block& main = flowchart->AddBlock("Main");
    CallForks& call = main.AddCommand<CallForks>();
    call.targetFlowchart = other.GetHandle<Flowchart>();
    call.LoadData(&target, 0);
    call.callMode = CallMode::WaitUntilFinished;
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    EXPECT_EQ(journal, (std::vector<std::string>{"T"}));
    // The target has not finished, so Main must still sit at its call with "after" untraced.
    EXPECT_TRUE(main.IsExecuting());
    target.ActiveCommand()->Continue();
    StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"T", "after"}));
    // Just the block's name is stored, without the flowchart it belongs to.
    EXPECT_EQ(Forks(), (ForkTable{{"Target"}}));
    EXPECT_EQ(call.GetSummary(), "Target : WaitUntilFinished");
}

TEST_F(CallForksTest, WithNoCurrentStoryTheCallStillHappens) {
    // Removed before the block runs, leaving no slot to record into; the trace of "side" proves
    // that the command does not give up there.
    Service<StoriesService>::Get()->CurrentCover.reset();
    Block& side = TraceBlock("Side", {"side"});
    Block& main = flowchart->AddBlock("Main");
    main.AddCommand<CallForks>().LoadData(&side, 0);
    Run(main);
    EXPECT_EQ(journal, (std::vector<std::string>{"side"}));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "CallForks: no story is current"));
    EXPECT_EQ(Saves(), 0);
}

TEST_F(CallForksTest, StartLabelCountsAsAVariableReference) {
    auto& label = flowchart->AddVariable<StringVariable>("where");
    auto& other = flowchart->AddVariable<StringVariable>("elsewhere");
    CallForks& call = flowchart->AddBlock("Main").AddCommand<CallForks>();
    call.startLabel.ref = label.GetHandle<StringVariable>();
    EXPECT_TRUE(call.HasReference(label));
    EXPECT_FALSE(call.HasReference(other));
    std::vector<Block*> connected;
    call.GetConnectedBlocks(connected);
    // A call without a target must add nothing to the list, not even a null entry.
    EXPECT_TRUE(connected.empty());
}

} // namespace
