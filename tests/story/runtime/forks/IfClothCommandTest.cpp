/*
 * Checks that IfClothCommand looks up an id in the list that belongs to its slot. The constructor
 * gives the playthrough different ids for each list, and the cases ask for ids that are owned,
 * missing or owned under another slot. The last test calls the condition directly, without a
 * block, to read its log lines and to try it with no list and no data.
 */
#include "story/runtime/forks/IfClothCommand.h"

#include <gtest/gtest.h>

#include "flowchart/End.h"
#include "story/runtime/ForkFixture.h"

using namespace Quillon;

namespace {

struct ClothCase {
    const char* name;
    EBodySlot slot;
    int id;
    bool expected;
    friend void PrintTo(const ClothCase& c, std::ostream* os) { *os << c.name; }
};

// The playthrough owns outfits 1 and 4, hairstyles 2 and 3, accessory 5 and body type 6.
class IfClothCommandTest : public ForkFixture, public testing::WithParamInterface<ClothCase> {
protected:
    IfClothCommandTest() {
        Hero().avalibleCloth = std::vector<int>{1, 4};
        Hero().avalibleHair = std::vector<int>{2, 3};
        Hero().avalibleJewelry = std::vector<int>{5};
        Hero().avalibleType = std::vector<int>{6};
        // Room 4 is bought on purpose: the ROOM case asks for this id and still expects false.
        Record().purchasedRooms = std::vector<int>{4};
    }
};

// IfCloth "yes" End "after".
TEST_P(IfClothCommandTest, TestsTheSlotsListOfThePlaythrough) {
    const ClothCase& c = GetParam();
    Block& main = flowchart->AddBlock("Main");
    auto& condition = main.AddCommand<IfClothCommand>();
    condition._clothID = c.id;
    condition._slot = c.slot;
    main.AddCommand<TraceCommand>(journal, "yes");
    main.AddCommand<End>();
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    // The condition has no Else, so a false result shows only as the absence of "yes".
    EXPECT_EQ(journal, (c.expected ? std::vector<std::string>{"yes", "after"} : std::vector<std::string>{"after"}));
}

// Ids are picked to catch a mix-up of lists. Id 2 is a hairstyle but no outfit, and id 1 is an
// outfit but no hairstyle; EMO asks for 1 and is false although an outfit has that id.
INSTANTIATE_TEST_SUITE_P(Cases, IfClothCommandTest,
                         testing::Values(ClothCase{"OwnedCloth", EBodySlot::CLOTH, 4, true},
                                         ClothCase{"ClothOwnedAsHairOnly", EBodySlot::CLOTH, 2, false},
                                         ClothCase{"OwnedHair", EBodySlot::HAIR, 3, true},
                                         ClothCase{"MissingHair", EBodySlot::HAIR, 1, false},
                                         ClothCase{"OwnedAccessory", EBodySlot::ACCESSORY, 5, true},
                                         ClothCase{"OwnedBodyType", EBodySlot::TYPE, 6, true},
                                         ClothCase{"RoomIsAlwaysFalse", EBodySlot::ROOM, 4, false},
                                         ClothCase{"OtherSlotIsFalse", EBodySlot::EMO, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IfClothCommandTest, HairLogsWhatIsOwnedAndTheResult) {
    IfClothCommand condition;
    condition._clothID = 3;
    condition._slot = EBodySlot::HAIR;
    EXPECT_TRUE(condition.EvaluateCondition());
    // Each owned hairstyle gets a line of its own, followed by one line with the result.
    EXPECT_TRUE(log.Contains("All hair 2"));
    EXPECT_TRUE(log.Contains("All hair 3"));
    EXPECT_TRUE(log.Contains("Has hair 3 : True"));
    EXPECT_EQ(condition.GetSummary(), "if has HAIR : 3");

    // The list is optional. An absent list must count as owning nothing, so the hairstyle 3 found
    // above is no longer found.
    Hero().avalibleHair.reset(); // read as null
    EXPECT_FALSE(condition.EvaluateCondition());
    // One step further, the whole playthrough is absent, and the condition must answer false
    // without needing any list.
    Slot().Data.reset(); // a locked slot
    EXPECT_FALSE(condition.EvaluateCondition());
}

} // namespace
