/*
 * Checks when the hero's body type counts as the chosen one: it is equal to the choice, or the
 * catalogue gives it the choice as its parent. Each case goes through IfChoiceType, which enters a
 * body, and then CheckChoiceType, which jumps to a named block, so the two commands must agree. A
 * last test removes the playthrough data and expects false for the same inputs.
 */
#include "story/runtime/forks/IfChoiceType.h"

#include <gtest/gtest.h>

#include "flowchart/End.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/runtime/ForkFixture.h"
#include "story/runtime/forks/CheckChoiceType.h"

using namespace Quillon;

namespace {

std::shared_ptr<StoryAsset> BodyType(int id) {
    auto a = std::make_shared<StoryAsset>();
    a->slot = EBodySlot::TYPE;
    a->id = id;
    a->assetID = "type" + std::to_string(id);
    return a;
}

struct TypeCase {
    const char* name;
    int currentRace;
    int choice;
    bool expected;
    // Lets GoogleTest print the case by its name instead of dumping its bytes.
    friend void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }
};

// The catalogue's body types: 0, 1, and 2, a variant of 1.
class IfChoiceTypeTest : public ForkFixture, public testing::WithParamInterface<TypeCase> {
protected:
    IfChoiceTypeTest() {
        auto& db = host.CreateObject("DB").Add<StoryDB>();
        db.typeAssets = {BodyType(0), BodyType(1), BodyType(2)};
        // The link goes one way, from 2 to 1. Type 2 therefore matches choice 1, while type 1 does
        // not match choice 2.
        db.typeAssets[2]->Parent = db.typeAssets[1];
    }
};

TEST_P(IfChoiceTypeTest, BranchesOnTheBodyTypeOrItsBase) {
    const TypeCase& c = GetParam();
    Hero().currentRace = c.currentRace;

    // If: IfChoiceType "yes" End "after".
    Block& ifBlock = flowchart->AddBlock("If");
    ifBlock.AddCommand<IfChoiceType>().choice = c.choice;
    ifBlock.AddCommand<TraceCommand>(journal, "yes");
    ifBlock.AddCommand<End>();
    ifBlock.AddCommand<TraceCommand>(journal, "after");
    Run(ifBlock);
    EXPECT_EQ(journal, (c.expected ? std::vector<std::string>{"yes", "after"} : std::vector<std::string>{"after"}));

    // Check: CheckChoiceType(-> Matched) "after". Matched: "matched".
    journal.clear();
    TraceBlock("Matched", {"matched"});
    Block& checkBlock = flowchart->AddBlock("Check");
    auto& check = checkBlock.AddCommand<CheckChoiceType>();
    check.choice = c.choice;
    check.BlockName = "Matched";
    checkBlock.AddCommand<TraceCommand>(journal, "after");
    Run(checkBlock);
    // A match leaves the Check block for good, so "after" must be missing then; without a match
    // the block simply runs on.
    EXPECT_EQ(journal, (std::vector<std::string>{c.expected ? "matched" : "after"}));
    // The count is 2 for a match as well, so the move to Matched does not add to it.
    EXPECT_EQ(done, 2);
}

// Type 7 has no catalogue entry: it still matches choice 7 by equality, but has no parent through
// which it could match 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, IfChoiceTypeTest,
    testing::Values(TypeCase{"SameBodyType", 1, 1, true}, TypeCase{"VariantOfTheChoice", 2, 1, true},
                    TypeCase{"TheVariantItself", 2, 2, true}, TypeCase{"BaseIsNotTheVariant", 1, 2, false},
                    TypeCase{"BodyTypeWithoutBase", 0, 1, false}, TypeCase{"NotInTheCatalogueButEqual", 7, 7, true},
                    TypeCase{"NotInTheCatalogue", 7, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs over the same cases, including those with equal numbers, so equality alone is not enough
// without a playthrough.
TEST_P(IfChoiceTypeTest, WithoutAPlaythroughItIsFalse) {
    Hero().currentRace = GetParam().currentRace;
    Slot().Data.reset(); // a locked slot
    EXPECT_FALSE(IfChoiceType::IsHeroBodyType(GetParam().choice));
}

} // namespace
