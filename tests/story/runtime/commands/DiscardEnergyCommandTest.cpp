/*
 * Runs the command that charges one energy point and checks the new balance, the saved record, the
 * raised event and that the story goes on. The fixture listens to cloud writes and energy events
 * and collects them in two lists, which the tests compare with a table of cases. A second fixture
 * runs the same block twice to show that the charge is made once.
 */
#include "story/runtime/commands/DiscardEnergyCommand.h"

#include <gtest/gtest.h>

#include "player/Player.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "support/TestCloud.h"

using namespace Quillon;

namespace {

struct EnergyChange {
    // The size is the distance moved, not the new balance: going from 1 to 0 raises {1, 1}, and
    // from -1 to 0 raises {1, -1}.
    int size, previous;
    bool operator==(const EnergyChange&) const = default;
};

struct SpendCase {
    const char* name;
    int before;
    int after;
    std::vector<EnergyChange> raised;
};

// The player's record in a cloud that keeps every whole-record write, and the energy events heard.
class DiscardEnergyCommandTest : public StoryFlowchartFixture, public testing::WithParamInterface<SpendCase> {
protected:
    DiscardEnergyCommandTest() {
        cloud.db->onWrite = [this](const std::string& path, const std::string& json) {
            // Only writes to the player's own record are kept, so writes to other paths do not
            // disturb the count.
            if (path == "users/u1") saved.push_back(json);
        };
        Player::OnEnergyChange.Subscribe([this](int size, int previous) { raised.push_back({size, previous}); });
    }

    TestCloud cloud{"u1"};
    std::vector<std::string> saved;
    std::vector<EnergyChange> raised;
};

TEST_P(DiscardEnergyCommandTest, SpendsOnePointThroughTheSavingSetterAndNeverGoesBelowZero) {
    const SpendCase& c = GetParam();
    Player::Instance().SetEnergy(c.before);
    // Setting the starting energy may raise an event of its own, which must not be compared with
    // the case. The saved list is not cleared, so the one write expected below also means that
    // this setup wrote none.
    raised.clear();
    Block& block = flowchart->AddBlock("Main");
    block.AddCommand<DiscardEnergyCommand>();
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);

    EXPECT_EQ(journal, std::vector<std::string>{"after"}) << "the block goes on at once";
    EXPECT_EQ(Player::Instance().Energy(), c.after);
    ASSERT_EQ(saved.size(), 1u) << "the whole record is written";
    // The comma ends the number in the search text; without it, an expected 1 would also match 10.
    EXPECT_NE(saved.front().find("\"energy\":" + std::to_string(c.after) + ","), std::string::npos) << saved.front();
    EXPECT_EQ(raised, c.raised);
}

// A story that enters its start block again (a Call of it) pays for the episode once.
class DiscardEnergyOnceTest : public DiscardEnergyCommandTest {};

TEST_F(DiscardEnergyOnceTest, AStartBlockEnteredAgainSpendsNothingMore) {
    // Two points leave one to spend after the first run, so a second charge would show up as 0
    // instead of 1.
    Player::Instance().SetEnergy(2);
    Block& block = flowchart->AddBlock("Main");
    block.AddCommand<DiscardEnergyCommand>();
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    flowchart->ExecuteBlock(&block);
    EXPECT_EQ(journal, (std::vector<std::string>{"after", "after"}));
    EXPECT_EQ(Player::Instance().Energy(), 1);
    EXPECT_EQ(saved.size(), 1u);
}

// The last three cases hold the edges: 0 stays 0 with no event but is still saved, -1 is lifted to
// 0, and 3 drops by one to 2 without being cut to a maximum.
INSTANTIATE_TEST_SUITE_P(Cases, DiscardEnergyCommandTest,
                         testing::Values(SpendCase{"Full", 2, 1, {{1, 2}}}, SpendCase{"LastPoint", 1, 0, {{1, 1}}},
                                         SpendCase{"EmptyStaysEmptyWithoutAnEvent", 0, 0, {}},
                                         SpendCase{"NegativeIsMended", -1, 0, {{1, -1}}},
                                         SpendCase{"AboveTheMaximum", 3, 2, {{1, 3}}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
