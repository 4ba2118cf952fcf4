/*
 * Runs blocks of commands through a flowchart and checks which commands were entered, in what
 * order, and how often a run's completion action was called. Trace commands write their names to
 * the journal held by the fixture; one that waits must be continued, jumped away from or stopped
 * by the test. ExecuteBlock runs commands inside the call until one waits, so many checks follow
 * it directly, while a continue given to a waiting command is followed by StepFrames before its
 * effect is checked. Other cases cover item ids, refused starts, jumps, stack depth, and commands
 * freed or moved while their block runs.
 */
#include "flowchart/Block.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ui/UiText.h"
#include "flowchart/Call.h"
#include "flowchart/FlowchartFixture.h"
#include "flowchart/FrameworkCommands.h"
#include "flowchart/TextElements.h"

using namespace Quillon;

namespace {

class BlockTest : public FlowchartFixture {};

// Item ids differ from positions: block "Other" takes id 0 and "Main" id 1, so Main's commands A, B,
// C, D hold ids 2, 3, 4, 5; a command added and removed again took id 6, which no command holds now.
struct StartCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // True hands start to ResumeBlock as an item id, false hands it to ExecuteBlock as a position.
    bool byItemId;
    int start;
    std::vector<std::string> expected;
    // Compared with the log in both directions, so false also demands that the warning is absent.
    bool warns;
    // GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
    // bytes.
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class BlockStartTest : public BlockTest, public testing::WithParamInterface<StartCase> {};

TEST_P(BlockStartTest, StartsAtPositionOrSavedItemId) {
    const StartCase& c = GetParam();
    TraceBlock("Other", {});
    Block& main = TraceBlock("Main", {"A", "B", "C", "D"});
    Command& first = main.AddCommand<TraceCommand>(journal, "Z");
    main.RemoveCommand(first); // id 6 is gone again: no command holds it
    int completed = 0;
    const auto done = [&] { ++completed; };
    // The same number leads to different places: start 2 is command C as a position but command A
    // as an item id. Both calls must return true for every row, so neither an unknown id nor a
    // position past the end counts as a refusal.
    ASSERT_TRUE(c.byItemId ? flowchart->ResumeBlock(&main, c.start, done)
                           : flowchart->ExecuteBlock(&main, c.start, done));
    EXPECT_EQ(journal, c.expected);
    // Holds for the rows with an empty journal too: a run that enters no command still calls its
    // completion action once.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(main.IsExecuting());
    EXPECT_EQ(log.Mentions("no command with item id"), c.warns);
}

// Out-of-range positions are silent: -3 runs from A, while 4 and 99 enter nothing. An id that no
// command of the block holds falls back to position 0 and warns, and id 1 is such a case because
// it belongs to the block itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockStartTest,
    testing::Values(StartCase{"PositionZeroIsTheFirstCommand", false, 0, {"A", "B", "C", "D"}, false},
                    StartCase{"PositionTwoIsTheThirdCommandEvenThoughAnIdTwoExists", false, 2, {"C", "D"}, false},
                    StartCase{"PositionAtTheEndCompletesAtOnce", false, 4, {}, false},
                    StartCase{"PositionPastTheEndCompletesAtOnce", false, 99, {}, false},
                    StartCase{"NegativePositionStartsAtTheFirstCommand", false, -3, {"A", "B", "C", "D"}, false},
                    StartCase{"SavedIdTwoIsTheFirstCommand", true, 2, {"A", "B", "C", "D"}, false},
                    StartCase{"SavedIdFourIsTheThirdCommand", true, 4, {"C", "D"}, false},
                    StartCase{"SavedIdOfARemovedCommandStartsAtZeroWithAWarning", true, 6, {"A", "B", "C", "D"}, true},
                    StartCase{
                        "SavedIdOfTheBlockItselfIsNoCommandAndStartsAtZero", true, 1, {"A", "B", "C", "D"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Blocks and commands draw from one sequence: A gets 0, its first command 1, B gets 2. Once 40 is
// in use the next item gets 41, and the gap below it is not filled.
TEST_F(BlockTest, ItemIdsAreOneMoreThanTheLargestOfBlocksAndCommands) {
    Block& a = flowchart->AddBlock("A");
    Command& c1 = a.AddCommand<TraceCommand>(journal, "1");
    Block& b = flowchart->AddBlock("B");
    Command& c2 = b.AddCommand<TraceCommand>(journal, "2");
    c2.itemId = 40; // as loaded from a document
    flowchart->NoteItemId(40);
    Command& c3 = a.AddCommand<TraceCommand>(journal, "3");
    EXPECT_EQ(a.itemId, 0);
    EXPECT_EQ(c1.itemId, 1);
    EXPECT_EQ(b.itemId, 2);
    EXPECT_EQ(c3.itemId, 41);
}

// The positions are comment 0, disabled trace 1, label 2, trace A 3, label 4. Skipped commands
// keep their positions, which is why the first label is found at 2; an absent label gives -1.
TEST_F(BlockTest, DisabledCommentAndLabelAreSkipped) {
    Block& block = flowchart->AddBlock("Main");
    block.AddCommand<Comment>().commentText = "note";
    block.AddCommand<TraceCommand>(journal, "off").Enable(false);
    block.AddCommand<Label>().key = "here";
    block.AddCommand<TraceCommand>(journal, "A");
    block.AddCommand<Label>().key = "end";
    flowchart->ExecuteBlock(&block);
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
    EXPECT_EQ(block.GetLabelIndex("HERE"), 2) << "labels match ignoring case";
    EXPECT_EQ(block.GetLabelIndex("nowhere"), -1);
}

TEST_F(BlockTest, WaitingCommandKeepsTheBlockUntilItContinues) {
    Block& block = TraceBlock("Main", {"A?", "B"});
    flowchart->ExecuteBlock(&block);
    // Passing frames alone do not move a waiting command on, so the journal still ends at A.
    StepFrames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
    EXPECT_TRUE(block.IsExecuting());
    // A is at position 0, so both calls ask for position 1. If they added up to 2, B would be
    // passed over and missing from the journal.
    block.ActiveCommand()->Continue();
    block.ActiveCommand()->Continue(); // a second continue in the same frame requests the same position
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(block.IsExecuting());
}

TEST_F(BlockTest, StopWhileWaitingCompletesOnceAndALateContinueDoesNothing) {
    Block& block = TraceBlock("Main", {"A?", "B"});
    int completed = 0;
    flowchart->ExecuteBlock(&block, 0, [&] { ++completed; });
    StepFrames(1);
    // Fetched before the stop, while the block still has an active command, so that the late
    // continue below has something to call.
    Command* waiting = block.ActiveCommand();
    block.Stop();
    EXPECT_EQ(completed, 1) << "the completion action runs at once";
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_FALSE(waiting->IsExecuting());
    waiting->Continue(); // a late callback
    StepFrames(3);
    // Stopping a block that is not running neither calls the completion action again nor adds a
    // second "A:stopped".
    block.Stop();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A:stopped"}));
}

// The stop and the restart happen in the same frame, before the first run's routine gets a turn.
// The second run starts at position 1, enters B and waits at C, and must not be disturbed when
// that routine resumes.
TEST_F(BlockTest, StoppedAndRestartedBeforeTheOldRoutineResumesRunsOnce) {
    Block& block = TraceBlock("Main", {"A?", "B", "C?"});
    int completed = 0;
    flowchart->ExecuteBlock(&block, 0, [&] { ++completed; });
    block.Stop();
    // This action adds 10 where the first adds 1, so the final 11 shows that each ran exactly
    // once; a repeated first action would give 12.
    ASSERT_TRUE(flowchart->ExecuteBlock(&block, 1, [&] { completed += 10; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A:stopped", "B", "C"}));
    StepFrames(3); // the old routine wakes, sees it is stale and ends without touching the block
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A:stopped", "B", "C"}));
    EXPECT_TRUE(block.IsExecuting());
    EXPECT_EQ(block.ActiveCommand()->CommandIndex(), 2);
    block.ActiveCommand()->Continue();
    StepFrames(1);
    EXPECT_EQ(completed, 11);
    EXPECT_EQ(block.GetExecutionCount(), 2);
}

TEST_F(BlockTest, RefusalsAreLoggedAndReturnFalse) {
    Block& block = TraceBlock("Main", {"A?"});
    engine::Object& elsewhere = host.CreateObject("Other");
    elsewhere.Add<Flowchart>();
    // Sits on an object with a flowchart of its own, so the block is valid but does not belong to
    // the flowchart that is asked to run it.
    Block& foreign = elsewhere.Add<Block>();
    EXPECT_FALSE(flowchart->ExecuteBlock(nullptr));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Block must not be null"));
    EXPECT_FALSE(flowchart->ExecuteBlock(&foreign));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Block must belong to the same gameobject as this Flowchart"));
    EXPECT_TRUE(flowchart->ExecuteBlock(&block));
    // The first start left the block waiting in A, so this one is refused with a warning and a
    // false result.
    EXPECT_FALSE(flowchart->ExecuteBlock(&block));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Main cannot be called/executed, it is already running."));
    flowchart->ExecuteBlock(std::string("Missing"));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Block Missing does not exist"));
    // Main is still waiting here, so the lookup by name succeeds and it is the start that fails,
    // unlike the missing name before it.
    flowchart->ExecuteBlock(std::string("Main"));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Block Main failed to execute"));
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
}

TEST_F(BlockTest, StartExecutionRunsOnTheBlockAndTheDebugLabelShowsItsName) {
    engine::Object& label = host.CreateObject("Label");
    // The tag is all that marks this object as the debug label; nothing in the test connects it to
    // the block.
    label.SetTag("BlockText");
    auto& text = label.Add<engine::UiText>();
    Block& block = TraceBlock("Chapter", {"A"});
    block.StartExecution(0);
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
    EXPECT_EQ(text.Text(), "Chapter");
    EXPECT_EQ(TextElements::GetText(label), "Chapter");
}

// The jump sits at position 2 and the label at 4, so the trace between them is passed over. Target
// and key differ in case on purpose, as labels match regardless of it.
TEST_F(BlockTest, WaitAndJumpMoveThroughTheBlock) {
    Block& block = flowchart->AddBlock("Main");
    block.AddCommand<TraceCommand>(journal, "A");
    block.AddCommand<Wait>()._duration.val = 0.5f;
    auto& jump = block.AddCommand<Jump>();
    jump._targetLabel.val = "Tail";
    block.AddCommand<TraceCommand>(journal, "skipped");
    block.AddCommand<Label>().key = "tail";
    block.AddCommand<TraceCommand>(journal, "B");
    flowchart->ExecuteBlock(&block);
    StepFrames(20, 0.02); // 0.4 s
    EXPECT_EQ(journal, std::vector<std::string>{"A"});
    // Brings the total to 0.6 s, past the wait of 0.5 s; both checks stay 0.1 s away from the
    // limit, so rounding of the frame times cannot decide them.
    StepFrames(10, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(block.IsExecuting());
}

// A loop that never gives up the frame is stopped with its error; what the player is told is the
// game's (tests/story/RunawayBlockTest.cpp), and with nothing bound the log alone says it.
TEST_F(BlockTest, ARunawayBlockIsStoppedAndTheBoundRoadTakenOnce) {
    Block& loop = flowchart->AddBlock("Loop");
    loop.AddCommand<Label>().key = "top";
    loop.AddCommand<Jump>()._targetLabel.val = "top";
    // Label and jump send each other round without waiting. The block must be stopped inside this
    // call, since no frame is stepped before the check.
    flowchart->ExecuteBlock(&loop);
    EXPECT_FALSE(loop.IsExecuting());
    EXPECT_TRUE(log.Mentions("Block Loop ran 100000 commands in one frame without waiting"));

    int told = 0;
    // The hook is a static member of Block, so it is not tied to this one block. The run above
    // went without it, and this one must call it once.
    Block::RunawayStopped = [&] { ++told; };
    flowchart->ExecuteBlock(&loop);
    EXPECT_FALSE(loop.IsExecuting());
    EXPECT_EQ(told, 1);
}

// Appends a call to the end of the first block, aimed at the second through a handle, and returns
// it for further settings.
Call& CallTo(Block& from, Block& to, CallMode mode) {
    Call& call = from.AddCommand<Call>();
    call.targetBlock = to.GetHandle<Block>();
    call.callMode = mode;
    return call;
}

// Notes where on the stack it runs.
class StackProbe : public Command {
public:
    explicit StackProbe(std::vector<std::uintptr_t>& at) : at_(&at) {}
    void OnEnter() override {
        // The address of a local shows how deep the stack is at this moment; volatile keeps the
        // variable from being optimised away.
        volatile char here = 0;
        at_->push_back(reinterpret_cast<std::uintptr_t>(&here));
        Continue();
    }

private:
    // Points to the test's list, which both probes share: the first block's probe fills entry 0,
    // the last block's entry 1.
    std::vector<std::uintptr_t>* at_;
};

TEST_F(BlockTest, AChainOfCallsInOneFrameDoesNotDeepenTheStack) {
    // 1000 blocks, each calling the next with StopThenCall: were each call to start the next block
    // inside itself, the last would run a good megabyte deeper than the first.
    std::vector<std::uintptr_t> at;
    std::vector<Block*> blocks;
    for (int i = 0; i < 1000; ++i) blocks.push_back(&flowchart->AddBlock("B" + std::to_string(i)));
    blocks.front()->AddCommand<StackProbe>(at);
    // The condition i + 1 < size leaves the last block without a call, so the chain ends there.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) CallTo(*blocks[i], *blocks[i + 1], CallMode::StopThenCall);
    blocks.back()->AddCommand<StackProbe>(at);
    flowchart->ExecuteBlock(blocks.front());
    // Must be an ASSERT, because both entries are read next.
    ASSERT_EQ(at.size(), 2u) << "the whole chain ran in the frame it started";
    // The stack may grow either way and the addresses are unsigned, so the smaller is taken from
    // the larger to avoid wrapping.
    const auto depth = at[0] > at[1] ? at[0] - at[1] : at[1] - at[0];
    // 64 KiB over 999 calls leaves about 65 bytes for each, too little for nested starts.
    EXPECT_LT(depth, 64u * 1024u);
    // The chain enters about 1000 commands in one frame, well below the 100000 at which a block is
    // stopped as a runaway.
    EXPECT_FALSE(log.Mentions("without waiting"));
}

} // namespace

TEST_F(BlockTest, ACommandFreedWhileItWaitsIsNotTouchedWhenTheBlockGoesOn) {
    Block& block = TraceBlock("Main", {"A?", "B?"});
    flowchart->ExecuteBlock(&block);
    block.RemoveCommand(*block.ActiveCommand());
    StepFrames(1); // A is freed with the frame's destroys; the block still waits on it
    // With A gone B has moved up to position 0, so this jump leads to B. The block has to leave A
    // here without using the freed command.
    block.JumpToCommandIndex(0);
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
    ASSERT_NE(block.ActiveCommand(), nullptr);
    EXPECT_EQ(block.ActiveCommand(), block.CommandAt(0));
    EXPECT_EQ(block.PreviousActiveCommandIndex(), -1) << "the freed command has no position";
    block.ActiveCommand()->Continue();
    StepFrames(1);
    EXPECT_FALSE(block.IsExecuting());
}

// Moves itself into another block, at once or in its own enter step, then continues.
class MovingCommand : public Command {
public:
    MovingCommand(Block& to, bool inEnterStep) : to_(&to), inEnterStep_(inEnterStep) {}
    void OnEnter() override {
        // The move comes before Continue, so by then the command already belongs to the other
        // block and its request goes there.
        if (inEnterStep_) to_->Adopt(*this);
        Continue();
    }

private:
    Block* to_;
    bool inEnterStep_;
};

// A command another block adopted continues that block, not the one that ran it (which waits on).
TEST_F(BlockTest, ACommandAdoptedByAnotherBlockContinuesThatBlock) {
    // Both moments of the move must give the same result. The flag is added to the block names as
    // 0 or 1, which keeps the blocks of the two passes apart.
    for (const bool inEnterStep : {false, true}) {
        SCOPED_TRACE(inEnterStep ? "moved in its enter step" : "moved before the run");
        journal.clear();
        Block& other = TraceBlock("Other" + std::to_string(inEnterStep), {"X"});
        Block& main = flowchart->AddBlock("Main" + std::to_string(inEnterStep));
        auto& mover = main.AddCommand<MovingCommand>(other, inEnterStep);
        main.AddCommand<TraceCommand>(journal, "B");
        if (!inEnterStep) other.Adopt(mover);
        flowchart->ExecuteBlock(&main);
        StepFrames(2);
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(main.IsExecuting());
        // X is at 0 and the adopted command at 1, so continuing asks for 2. Neither X nor B is
        // entered: the other block was never started, and Main got no request to go on.
        EXPECT_EQ(other.JumpToCommandIndex(), 2) << "after its place in the other block";
        main.Stop();
    }
}
