#include "story/runtime/forks/CheckChoiceObject.h"

#include <gtest/gtest.h>

#include "player/records/CharacterData.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/ICharacterDrawer.h"
#include "story/runtime/ForkFixture.h"

using namespace Quillon;

namespace {

// A drawer that notes every temporary look it is given, as "cloth:name".
class NotingDrawer : public engine::Component, public ICharacterDrawer {
public:
    // Kept in call order, so a test can see each item put on and not just the last one.
    std::vector<std::string> worn;

    void DrawCharacter(CharacterDialogElements&, const std::string&) override {}
    CharacterElements GetCharacterElements(const Picture&, const std::string&) override { return {}; }
    void DrawCharacterElements(CharacterDialogElements&) override {}
    // The overloads that take a name write a different prefix from those that take a picture, so a
    // command using the wrong overload would fail the comparison.
    void SetTempCloth(const std::string& name) override { worn.push_back("cloth-by-name:" + name); }
    void SetTempHair(const std::string& name) override { worn.push_back("hair-by-name:" + name); }
    void SetTempAcessory(const std::string& name) override { worn.push_back("accessory-by-name:" + name); }
    void SetTempCloth(const Picture& p) override { worn.push_back("cloth:" + Name(p)); }
    void SetTempHair(const Picture& p) override { worn.push_back("hair:" + Name(p)); }
    void SetTempAcessory(const Picture& p) override { worn.push_back("accessory:" + Name(p)); }
    void SetDrawElements(bool, CharacterElementsIndex) override {}
    void AddCharacterElement(const Picture&) override {}
    void RemoveCharacterElement(const Picture&) override {}

private:
    static std::string Name(const Picture& p) { return p ? p->name : "<none>"; }
};

std::shared_ptr<StoryAsset> Item(EBodySlot slot, int id, const std::string& picture) {
    auto a = std::make_shared<StoryAsset>();
    a->slot = slot;
    a->id = id;
    a->assetID = picture;
    // An empty picture name leaves the sprite null, which is how a test gets an item without a
    // picture.
    if (!picture.empty()) {
        a->sprite = std::make_shared<engine::Sprite>();
        a->sprite->name = picture;
    }
    return a;
}

// Character "Ann" with a noting drawer; the playthrough owns outfit 10, hairstyle 20 and accessory
// 30, the story's wardrobe outfit 12, hairstyle 21 and accessory 31.
class CheckChoiceObjectTest : public ForkFixture {
protected:
    // Ownership is split between two sources on purpose: outfit 10 is found only in the
    // playthrough and 12 only in the wardrobe. Ids 11 and 99 are in neither, so the tests use them
    // as items not owned.
    CheckChoiceObjectTest() {
        auto& object = host.CreateObject("Ann");
        character = &object.Add<Character>();
        drawer = &object.Add<NotingDrawer>();
        Hero().avalibleCloth = std::vector<int>{10};
        Hero().avalibleHair = std::vector<int>{20};
        Hero().avalibleJewelry = std::vector<int>{30};
        Record().WardrobeAvalibleCloth = std::vector<int>{12};
        Record().WardrobeAvalibleHair = std::vector<int>{21};
        Record().WardrobeAvalibleJewelry = std::vector<int>{31};
    }

    // Runs a block with the command alone, then "after".
    CheckChoiceObject& RunWith(std::vector<ChoiceObject> lists, bool withCharacter = true) {
        // Each call adds another block, so a test may call this repeatedly, but the journal
        // carries over unless it is cleared in between.
        Block& main = flowchart->AddBlock("Main");
        auto& command = main.AddCommand<CheckChoiceObject>();
        if (withCharacter) command.character = character->GetHandle<Character>();
        command.objects = std::move(lists);
        main.AddCommand<TraceCommand>(journal, "after");
        Run(main);
        return command;
    }
    // Returns null both when there is no character list and when the list has no "Ann". The
    // pointer leads into the live list, so it must not be kept across a change to that list.
    const CharacterData* Saved() const {
        const auto& list = Story::GetStoryData()->characterDatas;
        if (!list) return nullptr;
        for (const auto& entry : *list)
            if (entry.id == "Ann") return &entry;
        return nullptr;
    }

    // Both components belong to the object made by the host; the fixture merely points at them,
    // and drawer must not be read once it has been destroyed.
    Character* character = nullptr;
    NotingDrawer* drawer = nullptr;
};

TEST_F(CheckChoiceObjectTest, WearsEveryOwnedItemSoTheLastOwnedOfEachListStays) {
    using Skein::ChoiceType;
    // In the cloth list 10 is worn, 11 is passed over and 12 is worn last, so "c12" is what gets
    // saved. Hair follows list order, not id order: 21, then 20. The MENU list is ignored although
    // it holds the owned outfit 10, and the null entry between the hairstyles must not end the
    // loop.
    RunWith({
        {ChoiceType::CLOTH,
         {Item(EBodySlot::CLOTH, 10, "c10"), Item(EBodySlot::CLOTH, 11, "c11"), Item(EBodySlot::CLOTH, 12, "c12")}},
        {ChoiceType::MENU, {Item(EBodySlot::CLOTH, 10, "skipped")}},
        {ChoiceType::HAIR, {Item(EBodySlot::HAIR, 21, "h21"), nullptr, Item(EBodySlot::HAIR, 20, "h20")}},
        {ChoiceType::JEWELRY, {Item(EBodySlot::ACCESSORY, 31, "j31"), Item(EBodySlot::ACCESSORY, 99, "j99")}},
    });
    EXPECT_EQ(drawer->worn,
              (std::vector<std::string>{"cloth:c10", "cloth:c12", "hair:h21", "hair:h20", "accessory:j31"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
    const CharacterData* saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->tempClothRef, "c12");
    EXPECT_EQ(saved->tempHairRef, "h20");
    EXPECT_EQ(saved->tempAccessoryRef, "j31");
    EXPECT_EQ(Saves(), 0) << "the look travels with the next save";
}

TEST_F(CheckChoiceObjectTest, NothingOwnedOrNothingListedChangesNothing) {
    using Skein::ChoiceType;
    // Three ways to have nothing to wear: no lists, a list whose only item is not owned, and an
    // empty list.
    for (auto lists : {std::vector<ChoiceObject>{},
                       std::vector<ChoiceObject>{{ChoiceType::CLOTH, {Item(EBodySlot::CLOTH, 11, "c11")}}},
                       std::vector<ChoiceObject>{{ChoiceType::CLOTH, {}}}}) {
        journal.clear();
        RunWith(lists);
        EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
    }
    EXPECT_TRUE(drawer->worn.empty());
    // No entry for "Ann" may be created when no item was put on.
    EXPECT_EQ(Saved(), nullptr);
}

TEST_F(CheckChoiceObjectTest, AnOwnedItemWithoutAPictureKeepsTheLookItHas) {
    // Outfit 12 is owned and comes last, so it would win if it had a picture; without one, "c10"
    // has to remain both on the drawer and in the saved entry.
    RunWith({{Skein::ChoiceType::CLOTH, {Item(EBodySlot::CLOTH, 10, "c10"), Item(EBodySlot::CLOTH, 12, "")}}});
    EXPECT_EQ(drawer->worn, (std::vector<std::string>{"cloth:c10"}));
    EXPECT_EQ(Saved()->tempClothRef, "c10");
    EXPECT_TRUE(log.Mentions("has no picture"));
}

TEST_F(CheckChoiceObjectTest, WithoutACharacterOrADrawerItWarnsAndGoesOn) {
    // The outfit is owned, so the missing character or drawer is the one thing that can keep it
    // from being worn.
    const std::vector<ChoiceObject> lists{{Skein::ChoiceType::CLOTH, {Item(EBodySlot::CLOTH, 10, "c10")}}};
    RunWith(lists, false);
    EXPECT_TRUE(log.Mentions("no character is set"));
    drawer->Destroy();
    // A frame is stepped so that the destruction has taken effect before the command looks for a
    // drawer.
    StepFrames(1);
    journal.clear();
    RunWith(lists);
    EXPECT_TRUE(log.Mentions("the character has no drawer"));
    EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
    EXPECT_EQ(Saved(), nullptr);
}

} // namespace
