/*
 * Plays If blocks built from commands and reads the path they took from the journal, where each
 * TraceCommand leaves its word. The parameterised test runs one condition against a shared table
 * of forks. The nesting test mixes three kinds of condition and also checks the indent levels that
 * tie each If to its Else and End. The last test takes the current story away and expects the
 * condition to be false.
 */
#include "story/runtime/forks/IfChoiceCommand.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "flowchart/Else.h"
#include "flowchart/End.h"
#include "player/records/EBodySlot.h"
#include "story/assets/current/StoriesService.h"
#include "story/runtime/ForkFixture.h"
#include "story/runtime/forks/IfChoiceType.h"
#include "story/runtime/forks/IfClothCommand.h"

using namespace Quillon;

namespace {

class IfChoiceCommandTest : public ForkFixture {};
class IfChoiceCommandCaseTest : public ForkFixture, public testing::WithParamInterface<ForkCase> {};

// If(choice, progress) "yes" Else "no" End "after".
TEST_P(IfChoiceCommandCaseTest, BranchesOnTheForkOfTheGivenEpisode) {
    const ForkCase& c = GetParam();
    SetTestedForks();
    Block& main = flowchart->AddBlock("Main");
    main.AddCommand<IfChoiceCommand>().Load(c.choice, c.progress);
    main.AddCommand<TraceCommand>(journal, "yes");
    main.AddCommand<Else>();
    main.AddCommand<TraceCommand>(journal, "no");
    main.AddCommand<End>();
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    // "after" is expected in both outcomes: whichever branch ran, the block must go on past End,
    // and the other branch must leave no word.
    EXPECT_EQ(journal, (std::vector<std::string>{c.taken ? "yes" : "no", "after"}));
    EXPECT_TRUE(log.Contains("has choice " + c.choice + (c.taken ? " True" : " False")));
    // Asking about a choice must not save anything, whether the answer is true or false.
    EXPECT_EQ(Saves(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, IfChoiceCommandCaseTest, testing::ValuesIn(kForkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// IfChoice(a, 0)
//   "A"
//   IfCloth(CLOTH 5) "B" Else "C" End
//   IfChoiceType(1) "D" End
// Else "E" End
// "F"
TEST_F(IfChoiceCommandTest, NestsWithTheOtherConditionsAndTheirElseAndEnd) {
    // In the last case both inner conditions would hold. If the failed outer If stopped at the
    // inner Else, "C" would show up; it must pass over both inner pairs and enter its own Else,
    // giving "E", "F".
    struct Case {
        const char* name;
        bool forkTaken, ownsCloth;
        int bodyType;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{"AllTrue", true, true, 1, {"A", "B", "D", "F"}}, Case{"InnerFalse", true, false, 0, {"A", "C", "F"}},
          Case{"OuterFalseSkipsTheInnerWhole", false, true, 1, {"E", "F"}}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the words of the previous case have to go before the
        // next block runs.
        journal.clear();
        SetForks(c.forkTaken ? ForkTable{{"a"}} : ForkTable{}, 0);
        Hero().avalibleCloth = c.ownsCloth ? std::vector<int>{5} : std::vector<int>{};
        Hero().currentRace = c.bodyType;

        // Each case builds its own block under its own name, as the flowchart keeps the blocks of
        // the earlier cases.
        Block& main = flowchart->AddBlock(c.name);
        main.AddCommand<IfChoiceCommand>().Load("a", 0);
        main.AddCommand<TraceCommand>(journal, "A");
        auto& cloth = main.AddCommand<IfClothCommand>();
        cloth._clothID = 5;
        cloth._slot = EBodySlot::CLOTH;
        main.AddCommand<TraceCommand>(journal, "B");
        main.AddCommand<Else>();
        main.AddCommand<TraceCommand>(journal, "C");
        main.AddCommand<End>();
        main.AddCommand<IfChoiceType>().choice = 1;
        main.AddCommand<TraceCommand>(journal, "D");
        main.AddCommand<End>();
        main.AddCommand<Else>();
        main.AddCommand<TraceCommand>(journal, "E");
        main.AddCommand<End>();
        main.AddCommand<TraceCommand>(journal, "F");
        Run(main);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(main.IsExecuting());
        std::vector<int> levels;
        for (const auto& command : main.CommandList()) levels.push_back(command->IndentLevel());
        // One level per command, in order: the outer If is 0, "A" and IfCloth are 1, "B" is 2, the
        // inner Else drops back to 1 and "C" is 2 again. Else and End stand at the level of their
        // If, which is why the outer Else returns to 0.
        EXPECT_EQ(levels, (std::vector<int>{0, 1, 1, 2, 1, 2, 1, 1, 2, 1, 0, 1, 0, 0}));
    }
}

TEST_F(IfChoiceCommandTest, WithNoCurrentStoryItIsFalse) {
    // With no Else in the block, a false condition has to continue after End, so only "after" is
    // left in the journal.
    Service<StoriesService>::Get()->CurrentCover.reset();
    Block& main = flowchart->AddBlock("Main");
    main.AddCommand<IfChoiceCommand>().Load("a", 0);
    main.AddCommand<TraceCommand>(journal, "yes");
    main.AddCommand<End>();
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
    EXPECT_EQ(main.CommandAt(0)->GetSummary(), "if a choiced");
}

} // namespace
