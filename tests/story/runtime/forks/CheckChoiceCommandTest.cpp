/*
 * Checks that CheckChoiceCommand starts the named block and stops its own when the given fork was
 * taken in the given episode, and otherwise lets its own block go on. The rows come from the fork
 * cases shared through the fixture header, and the journal shows which of the two paths ran.
 */
#include "story/runtime/forks/CheckChoiceCommand.h"

#include <gtest/gtest.h>

#include "story/runtime/ForkFixture.h"

using namespace Quillon;

namespace {

class CheckChoiceCommandTest : public ForkFixture {};
class CheckChoiceCommandCaseTest : public ForkFixture, public testing::WithParamInterface<ForkCase> {};

// Main: Check(choice, progress -> Taken) "after". Taken: "taken".
TEST_P(CheckChoiceCommandCaseTest, RunsTheBlockAndStopsItsOwnWhenTheForkWasTaken) {
    const ForkCase& c = GetParam();
    SetTestedForks();
    TraceBlock("Taken", {"taken"});
    Block& main = flowchart->AddBlock("Main");
    auto& check = main.AddCommand<CheckChoiceCommand>();
    check.progress = c.progress;
    // Called after progress is set, so that a setter which reset the index would be caught by the
    // next check.
    check.LoadData(c.choice, "Taken");
    EXPECT_EQ(check.progress, c.progress) << "the importer's setter leaves the episode index";
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    // Exactly one entry is expected: "taken" alone also proves that "after" was not reached.
    EXPECT_EQ(journal, (std::vector<std::string>{c.taken ? "taken" : "after"}));
    EXPECT_EQ(log.Contains("Ok?"), c.taken);
    EXPECT_EQ(done, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckChoiceCommandCaseTest, testing::ValuesIn(kForkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckChoiceCommandTest, AnUnknownBlockIsLoggedAndItsOwnBlockStillStops) {
    SetTestedForks();
    Block& main = flowchart->AddBlock("Main");
    // Fork "a" counts as taken here, otherwise the command would never look for the block.
    main.AddCommand<CheckChoiceCommand>().LoadData("a", "Nowhere");
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    EXPECT_TRUE(log.Contains("Block Nowhere does not exist"));
    // The stop does not hinge on finding the block, so "after" stays untraced.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(main.IsExecuting());
    EXPECT_EQ(done, 1);
}

} // namespace
