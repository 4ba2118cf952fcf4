/*
 * Fills a catalogue with one item per slot and deletes them one after another through story
 * commands, checking that each command touches only the list of its item's slot. Each pass builds
 * a block with one command, steps a frame so that the command is enabled, runs the block and looks
 * at the lists. The passes share the catalogue, so it shrinks as the loop goes on.
 */
#include "story/runtime/commands/DeleteStoryAsset.h"

#include <gtest/gtest.h>

#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/runtime/StoryFlowchartFixture.h"

using namespace Quillon;

namespace {

using DeleteStoryAssetTest = StoryFlowchartFixture;

// Every slot's list holds an item with id 0; deleting one slot's item by command takes it from that
// list alone.
TEST_F(DeleteStoryAssetTest, TheCommandTakesTheItemFromItsOwnSlotOnly) {
    constexpr EBodySlot slots[] = {EBodySlot::UNUSABLE, EBodySlot::CLOTH,     EBodySlot::HAIR, EBodySlot::ACCESSORY,
                                   EBodySlot::ROOM,     EBodySlot::CHARACTER, EBodySlot::TYPE};
    auto& db = host.CreateObject("DB").Add<StoryDB>();
    for (EBodySlot slot : slots) {
        auto item = std::make_shared<StoryAsset>();
        item->slot = slot;
        item->textDescription = "item of slot " + std::to_string(static_cast<int>(slot));
        db.GetListByType(slot).push_back(item);
    }
    for (EBodySlot deleted : slots) {
        SCOPED_TRACE(static_cast<int>(deleted));
        // The copied shared pointer keeps the item alive after its list entry has gone.
        auto item = db.GetListByType(deleted).front();
        Block& block = flowchart->AddBlock("Delete" + std::to_string(static_cast<int>(deleted)));
        auto& command = block.AddCommand<DeleteStoryAsset>();
        command.StoryAsset = item;
        StepFrames(1); // enabled: the command takes the scene's catalogue
        EXPECT_EQ(command.GetSummary(), item->textDescription);
        ASSERT_TRUE(flowchart->ExecuteBlock(&block));
        StepFrames(1);
        EXPECT_TRUE(db.GetListByType(deleted).empty());
        // Slots with a lower value were emptied by earlier passes, so only higher ones must still
        // hold their item. This relies on the array above being in ascending order of value.
        for (EBodySlot other : slots)
            if (static_cast<int>(other) > static_cast<int>(deleted)) EXPECT_EQ(db.GetListByType(other).size(), 1u);
    }
    // A command with no asset set describes what is missing instead of reading a description.
    EXPECT_EQ(DeleteStoryAsset().GetSummary(), "Set Story Asset");
}

} // namespace
