/*
 * Checks that CheckChoiceType stops its own block even when the block it should start does not
 * exist.
 */
#include "story/runtime/forks/CheckChoiceType.h"

#include <gtest/gtest.h>

#include "story/runtime/ForkFixture.h"

using namespace Quillon;

namespace {

// The branches themselves are tested with IfChoiceType, whose test this command shares.
class CheckChoiceTypeTest : public ForkFixture {};

TEST_F(CheckChoiceTypeTest, AnUnknownBlockIsLoggedAndItsOwnBlockStillStops) {
    // Matches the choice of 3 set below, so the test succeeds and the command gets as far as
    // looking up the block.
    Hero().currentRace = 3;
    Block& main = flowchart->AddBlock("Main");
    auto& check = main.AddCommand<CheckChoiceType>();
    check.choice = 3;
    check.BlockName = "Nowhere";
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    EXPECT_TRUE(log.Contains("Block Nowhere does not exist"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(done, 1);
}

} // namespace
