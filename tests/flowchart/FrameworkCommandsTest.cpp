/*
 * Checks the built-in commands by placing them in blocks, running these and reading the variables,
 * the journal or the log afterwards. Most blocks here finish within ExecuteBlock, so results can
 * be read directly after the call; only the frame wait needs frames to pass before its block goes
 * on. The cases cover random numbers, arithmetic, stopping blocks and flowcharts, text output with
 * variables filled in, and placeholders for commands without behaviour.
 */
#include "flowchart/FrameworkCommands.h"

#include <gtest/gtest.h>

#include <set>

#include "flowchart/FlowchartFixture.h"
#include "flowchart/TextElements.h"

using namespace Quillon;

namespace {

class FrameworkCommandsTest : public FlowchartFixture {};

TEST_F(FrameworkCommandsTest, RandomNumbersStayInTheirRanges) {
    // A fixed seed on the shared generator makes the 200 rolls the same in every run.
    FrameworkRandom().seed(7);
    auto& i = flowchart->AddVariable<IntegerVariable>("i");
    auto& f = flowchart->AddVariable<FloatVariable>("f");
    Block& block = flowchart->AddBlock("Roll");
    auto& ri = block.AddCommand<RandomInteger>();
    ri.variable = i.GetHandle<IntegerVariable>();
    ri.minValue.val = 3;
    ri.maxValue.val = 6;
    auto& rf = block.AddCommand<RandomFloat>();
    rf.variable = f.GetHandle<FloatVariable>();
    rf.minValue.val = -1;
    rf.maxValue.val = 1;
    std::set<int> seen;
    // Three values are possible, so 200 rolls are ample for each to turn up. The block ends inside
    // each call and can be started again at once.
    for (int n = 0; n < 200; ++n) {
        flowchart->ExecuteBlock(&block);
        seen.insert(i.value);
        ASSERT_GE(f.value, -1.f);
        ASSERT_LE(f.value, 1.f);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5})) << "the upper bound is excluded";
    // Lower and upper bound are now both 3, which leaves no value once the upper bound is
    // excluded.
    ri.maxValue.val = 3;
    flowchart->ExecuteBlock(&block);
    EXPECT_EQ(i.value, 3) << "an empty range gives its lower bound";
}

TEST_F(FrameworkCommandsTest, ArithmeticWritesItsOutput) {
    auto& out = flowchart->AddVariable<FloatVariable>("out");
    auto& whole = flowchart->AddVariable<IntegerVariable>("whole");
    auto& operand = flowchart->AddVariable<FloatVariable>("operand", 4.f);
    Block& block = flowchart->AddBlock("Math");
    // Runs the one command now in the block and returns the shared output. It then removes the
    // command, so the next run does not execute it again, and steps a frame so that the removed
    // command is freed.
    auto run = [&](MathCommand& command) {
        command.outValue = out.GetHandle<FloatVariable>();
        flowchart->ExecuteBlock(&block);
        block.RemoveCommand(command);
        StepFrames(1);
        return out.value;
    };
    // The operand is 4 and the range 0 to 3, so the result is the upper bound 3.
    auto& clamp = block.AddCommand<Clamp>();
    clamp.value.ref = operand.GetHandle<FloatVariable>(); // an operand read from a variable
    clamp.lower.val = 0;
    clamp.upper.val = 3;
    EXPECT_EQ(run(clamp), 3.f);
    auto& lerp = block.AddCommand<Lerp>();
    // A quarter of the way from 2 to 4: 2 + 2 * 0.25 = 2.5.
    lerp.a.val = 2, lerp.b.val = 4, lerp.percentage.val = 0.25f;
    EXPECT_EQ(run(lerp), 2.5f);
    auto& inv = block.AddCommand<InvLerp>();
    inv.a.val = 2, inv.b.val = 2, inv.value.val = 5;
    EXPECT_EQ(run(inv), 0.f) << "an empty range gives 0, not a division by zero";
    auto& map = block.AddCommand<Map>();
    // The lower end of the first range keeps its default. 5 lies halfway to 10, and halfway from
    // 100 to 200 is 150.
    map.initialRangeUpper.val = 10, map.value.val = 5, map.newRangeLower.val = 100, map.newRangeUpper.val = 200;
    EXPECT_EQ(run(map), 150.f);
    auto& minmax = block.AddCommand<MinMax>();
    minmax.function = MinMax::Function::Max, minmax.inLHSValue.val = -2, minmax.inRHSValue.val = 1;
    EXPECT_EQ(run(minmax), 1.f);
    auto& pow = block.AddCommand<Pow>();
    pow.baseValue.val = 2, pow.exponentValue.val = 10;
    EXPECT_EQ(run(pow), 1024.f);
    auto& toInt = block.AddCommand<ToInt>();
    // Far beyond the largest int; in C++ a plain cast of such a float is undefined, so the command
    // has to limit the value first. It writes to an integer variable and so does not go through
    // the helper.
    toInt.inValue.val = 1e12f;
    toInt.outValue = whole.GetHandle<IntegerVariable>();
    flowchart->ExecuteBlock(&block);
    EXPECT_EQ(whole.value, 2147483647) << "out-of-range values stop at the integer range";
}

// Other waits in O when Main stops it by name, and Main itself goes on to A. Stop then ends Main
// before its last trace.
TEST_F(FrameworkCommandsTest, StopCommandsEndTheirBlocks) {
    Block& other = TraceBlock("Other", {"O?"});
    Block& main = flowchart->AddBlock("Main");
    main.AddCommand<StopBlock>().blockName.val = "Other";
    main.AddCommand<TraceCommand>(journal, "A");
    main.AddCommand<Stop>();
    main.AddCommand<TraceCommand>(journal, "never");
    flowchart->ExecuteBlock(&other);
    flowchart->ExecuteBlock(&main);
    EXPECT_EQ(journal, (std::vector<std::string>{"O", "O:stopped", "A"}));
    EXPECT_FALSE(other.IsExecuting());
    EXPECT_FALSE(main.IsExecuting());

    journal.clear();
    Block& last = flowchart->AddBlock("Last");
    // Ends every running block of its own flowchart: Other, which was started again and waits, and
    // the block that holds this command.
    last.AddCommand<StopFlowchart>().stopParentFlowchart = true;
    last.AddCommand<TraceCommand>(journal, "never");
    flowchart->ExecuteBlock(&other);
    flowchart->ExecuteBlock(&last);
    EXPECT_EQ(journal, (std::vector<std::string>{"O", "O:stopped"}));
    EXPECT_FALSE(other.IsExecuting());
    EXPECT_FALSE(last.IsExecuting());
}

TEST_F(FrameworkCommandsTest, DebugLogAndSetTextSubstituteVariables) {
    flowchart->AddVariable<StringVariable>("who", "Ann");
    std::string shown;
    // The first function is offered an object and a text and returns whether it took them. It
    // accepts only Caption, so setting the text of Plain must end in a logged message.
    TextElements::Bind(
        [&](engine::Object& o, const std::string& text) {
            if (o.Name() != "Caption") return false;
            shown = text;
            return true;
        },
        {});
    engine::Object& caption = host.CreateObject("Caption");
    engine::Object& plain = host.CreateObject("Plain");
    Block& block = flowchart->AddBlock("Texts");
    auto& line = block.AddCommand<DebugLog>();
    line.logType = DebugLogType::Warning;
    line.logMessage.val = "seen by {$who}";
    auto& set = block.AddCommand<SetText>();
    set.targetTextObject = caption.GetHandle();
    set.text.val = "Hello {$who}";
    auto& setPlain = block.AddCommand<SetText>();
    setPlain.targetTextObject = plain.GetHandle();
    // Entered only if the failed SetText before it lets the block go on.
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "seen by Ann"));
    EXPECT_EQ(shown, "Hello Ann");
    EXPECT_TRUE(log.Mentions("Plain has no text element"));
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

TEST_F(FrameworkCommandsTest, WaitFramesWaitsThatManyFrames) {
    Block& block = flowchart->AddBlock("Frames");
    block.AddCommand<WaitFrames>().frameCount.val = 3;
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    // Two frames are too few for a wait of three, and the two further ones below are enough. The
    // exact frame in which the block goes on is left open.
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    StepFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

TEST_F(FrameworkCommandsTest, EveryListedFrameworkNameMakesAPlaceholderThatGoesOn) {
    Block& block = flowchart->AddBlock("Many");
    // All placeholders share one block, so the trace at the end is reached only if none of them
    // waits or stops it.
    for (const auto& name : PlaceholderCommand::FrameworkNames()) block.AddCommand<PlaceholderCommand>(name);
    block.AddCommand<TraceCommand>(journal, "after");
    EXPECT_TRUE(PlaceholderCommand::IsFrameworkName("ShakeCamera"));
    // Wait has a command class of its own, so it must not be listed as a placeholder name.
    EXPECT_FALSE(PlaceholderCommand::IsFrameworkName("Wait"));
    flowchart->ExecuteBlock(&block);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning,
                             "Command Quit has no behaviour in this build; its blocks go on past it"));
}

} // namespace
