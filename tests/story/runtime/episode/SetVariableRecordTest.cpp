#include "flowchart/SetVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/Service.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/current/StoriesService.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "support/CurrentStory.h"

using namespace Quillon;

namespace {

class SetVariableRecordTest : public StoryFlowchartFixture {
protected:
    SetVariableRecordTest() {
        engine::Object& db = host.CreateObject("StoryDB");
        db.SetTag("STORY_DB");
        db.Add<StoryDB>();
        BindCurrentStory();
    }

    // Runs points += 1 to the block's end.
    void AddOne(IntegerVariable& points) {
        Block& block = flowchart->AddBlock("Add" + std::to_string(flowchart->NextItemId()));
        block.AddCommand<SetVariable>().LoadData(SetOperator::Add, &points, 1);
        flowchart->ExecuteBlock(&block);
        ASSERT_FALSE(block.IsExecuting());
    }

    static std::optional<std::string> Saved(const std::string& story) {
        for (const auto& v : *Player::PlayerData().Stories->at(story).Story()->VariablesForSaving())
            if (v.name == "points") return v.value;
        return std::nullopt;
    }
};

// Each change lands in the record of the story current at that moment: after the menu makes another
// story current, after a load replaces the player's record, after the player object is made anew.
TEST_F(SetVariableRecordTest, AChangeLandsInTheRecordCurrentAtThatMoment) {
    auto& points = flowchart->AddVariable<IntegerVariable>("points", 1);
    AddOne(points);
    EXPECT_EQ(Saved("QY_Cover"), "2");

    Cover other;
    other.name = "AB_Cover";
    other.scenePrefix = "AB";
    Service<StoriesService>::Get()->SetCurrentCover(other); // as the menu does; nothing binds yet
    AddOne(points);
    EXPECT_EQ(Saved("AB_Cover"), "3");
    EXPECT_EQ(Saved("QY_Cover"), "2");

    DBProcessor::LoadedPlayerData = std::make_shared<PlayerData>(); // a loaded record replaces it
    Player::Instance().SetPlayerData();
    AddOne(points);
    EXPECT_EQ(Saved("AB_Cover"), "4");

    Player::Instance().GetObject().Destroy();
    StepFrames(1);
    AddOne(points);
    EXPECT_EQ(Saved("AB_Cover"), "5") << "the new player's record";
    EXPECT_EQ(Player::PlayerData().Stories->size(), 1u);
}

} // namespace
