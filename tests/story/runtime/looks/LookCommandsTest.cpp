/*
 * Runs the commands that change how characters look and checks three places: the drawer on the
 * character's object, the character's record in the playthrough, and the number of saves.
 * LookCommandsTest builds the scene, and its Run and RunOn helpers put each command into a new
 * block and require the block to finish at once. Tables of cases cover the hero's story look and
 * the warnings; single tests cover temporary looks, elements, names, flashbacks, document loading
 * and the importer. Helpers such as Saved and Warned read the results back from the record list
 * and the log.
 */
#include "story/runtime/looks/LookCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneDocument.h"
#include "story/assets/catalogue/SlotSO.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/ExtendedHero.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowFixture.h"

using namespace Quillon;

namespace {

// The name matters more than the picture here: records store a look by its sprite's name, so tests
// compare these strings.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// An empty subSlot leaves SlotSO null, which gives an accessory that belongs to no sub-slot.
std::shared_ptr<StoryAsset> Accessory(int id, const std::string& subSlot) {
    auto item = std::make_shared<StoryAsset>();
    item->slot = EBodySlot::ACCESSORY;
    item->id = id;
    if (!subSlot.empty()) {
        item->SlotSO = std::make_shared<SlotSO>();
        item->SlotSO->ID = subSlot;
    }
    return item;
}

// The story "QY_Cover" under way with a catalogue of three outfits, the hero "Anna" (hero drawer),
// "Mark" (plain drawer) and "Ghost" (a character without a drawer).
class LookCommandsTest : public StoryFlowFixture {
public:
    using StoryFlowFixture::Hero;
    using StoryFlowFixture::Record;

    LookCommandsTest() {
        auto& db = host.CreateObject("DB").Add<StoryDB>();
        // Outfit ids are 0 to 2 and their sprites are named to match, so id 2 has "outfit2". The
        // flashback test relies on both.
        for (int id = 0; id < 3; ++id) {
            auto item = std::make_shared<StoryAsset>();
            item->slot = EBodySlot::CLOTH;
            item->id = id;
            item->sprite = Sprite("outfit" + std::to_string(id));
            db.clothAssets.push_back(item);
        }
        auto& anna = host.CreateObject("Anna");
        hero = &anna.Add<Character>();
        heroDrawer = &anna.Add<ExtendedHero>();
        auto& markObject = host.CreateObject("Mark");
        mark = &markObject.Add<Character>();
        mark->nameText = "Mark";
        drawer = &markObject.Add<ExtendedCharacter>();
        // Ghost has a Character but no drawer beside it, which is the state that triggers the
        // second warning in the warning table.
        ghost = &host.CreateObject("Ghost").Add<Character>();
        StepFrames(1);
        // Clears what was written during set-up and the first frame, so that a test starts from an
        // empty list of writes.
        cloud.db->ClearWrites();
    }

    // Runs the command in a block of its own; the block must go on past it at once.
    template <class C>
    C& Run(const std::function<void(C&)>& setUp) {
        // A fresh item id goes into the name, since one test may run many commands and each needs
        // a separate block.
        Block& block = flowchart->AddBlock("Run" + std::to_string(flowchart->NextItemId()));
        C& command = block.AddCommand<C>();
        // The fields are filled before the block is executed, so the command runs with its final
        // values.
        setUp(command);
        block.AddCommand<TraceCommand>(journal, "after");
        // Words from an earlier Run in the same test would make the comparison below fail.
        journal.clear();
        flowchart->ExecuteBlock(&block);
        // No frame is stepped between starting the block and this check, so a command that waits
        // even one frame fails here.
        EXPECT_EQ(journal, std::vector<std::string>{"after"}) << "the block goes on at once";
        return command;
    }
    template <class C>
    C& RunOn(Character* who, const std::function<void(C&)>& setUp = {}) {
        // A null character becomes an empty handle, which is how the warning cases run a command
        // with nobody assigned. The set-up is optional and runs after the character is filled in,
        // so it may replace it.
        return Run<C>([&](C& c) {
            c.character = who ? who->GetHandle<Character>() : engine::Handle<Character>();
            if (setUp) setUp(c);
        });
    }

    // Finds a record by character id, or gives null when no command has made one yet. The pointer
    // leads into the vector, so look the record up again after a command that may add another.
    CharacterData* Saved(const std::string& id) {
        for (auto& record : *Hero().characterDatas)
            if (record.id == id) return &record;
        return nullptr;
    }
    // Searches for a part of the text in all logged lines, whatever their kind, and the log is not
    // cleared between commands of one test.
    bool Warned(const std::string& text) const {
        for (const auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    Character* hero = nullptr;
    ExtendedHero* heroDrawer = nullptr;
    Character* mark = nullptr;
    ExtendedCharacter* drawer = nullptr;
    Character* ghost = nullptr;
};

// ---- the hero's story look: what lands in the playthrough, and which commands save ----

struct HeroCase {
    const char* name;
    // Gets the whole fixture, as a case may run several commands in a row or look at a state in
    // between.
    std::function<void(LookCommandsTest&)> run;
    std::function<void(const StoryData&, const PurchasedItems&)> check;
    // The exact number of saves over all commands of the case, not just whether one happened.
    int saves;
};

class HeroLookTest : public LookCommandsTest, public testing::WithParamInterface<HeroCase> {};

// The number of saves depends on the command and not on the wardrobe alone: SetCloth into the
// wardrobe expects 1, SetTempType into the wardrobe expects 0, and SetAccessoryIndex expects 1
// without it.
TEST_P(HeroLookTest, ChangesThePlaythroughAndSavesOnlyWhenItAddsToTheWardrobe) {
    GetParam().run(*this);
    GetParam().check(Hero(), Record());
    EXPECT_EQ(Saves(), GetParam().saves);
}

using Data = const StoryData&;
using Items = const PurchasedItems&;
// A list that is absent counts as not holding the id, so EXPECT_FALSE(Has(...)) passes for a
// missing list too.
bool Has(const std::optional<std::vector<int>>& list, int id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroLookTest,
    testing::Values(
        HeroCase{"ClothWithoutWardrobe", [](auto& t) { t.template Run<SetCloth>([](SetCloth& c) { c.index = 2; }); },
                 [](Data d, Items i) {
                     EXPECT_EQ(d.currentCloth, 2);
                     EXPECT_FALSE(Has(d.avalibleCloth, 2));
                     EXPECT_FALSE(Has(i.WardrobeAvalibleCloth, 2));
                 },
                 0},
        HeroCase{"ClothIntoTheWardrobe",
                 [](auto& t) {
                     // The word template is needed because t has a deduced type; without it the
                     // compiler would read the angle bracket as a comparison.
                     t.template Run<SetCloth>([](SetCloth& c) {
                         c.index = 2;
                         c.addToGarderode = true;
                     });
                 },
                 [](Data d, Items i) {
                     EXPECT_EQ(d.currentCloth, 2);
                     EXPECT_TRUE(Has(d.avalibleCloth, 2));
                     // The outfit has to land in two lists, that of the story's playthrough and
                     // that of the purchases.
                     EXPECT_TRUE(Has(i.WardrobeAvalibleCloth, 2));
                 },
                 1},
        HeroCase{"HairIntoTheWardrobe",
                 [](auto& t) {
                     t.template Run<SetHair>([](SetHair& c) {
                         c.index = 1;
                         c.addToGarderode = true;
                     });
                 },
                 [](Data d, Items) {
                     EXPECT_EQ(d.currentHair, 1);
                     EXPECT_TRUE(Has(d.avalibleHair, 1));
                 },
                 1},
        HeroCase{"AccessoryByIdSavesEvenWithoutWardrobe",
                 [](auto& t) { t.template Run<SetAccessoryIndex>([](SetAccessoryIndex& c) { c.index = 3; }); },
                 [](Data d, Items) {
                     EXPECT_EQ(d.currentJewelry, 3);
                     EXPECT_FALSE(Has(d.avalibleJewelry, 3));
                 },
                 1},
        HeroCase{"BodyTypeIntoTheWardrobeOnce",
                 [](auto& t) {
                     t.template Run<SetTempType>([](SetTempType& c) { c.Type = 1; });
                     // The same body type is added a second time to show that the wardrobe does
                     // not collect duplicates; the check expects exactly one entry with id 1.
                     t.template Run<SetTempType>([](SetTempType& c) { c.Type = 1; });
                 },
                 [](Data d, Items i) {
                     EXPECT_EQ(d.currentRace, 1);
                     EXPECT_EQ(std::count(i.WardrobeAvalibleType->begin(), i.WardrobeAvalibleType->end(), 1), 1);
                 },
                 0},
        HeroCase{"BodyTypeOnly",
                 [](auto& t) {
                     t.template Run<SetTempType>([](SetTempType& c) {
                         c.Type = 2;
                         // Switched off explicitly, since the case above gets its wardrobe entry
                         // without setting this field.
                         c._addWardrobe = false;
                     });
                 },
                 [](Data d, Items i) {
                     EXPECT_EQ(d.currentRace, 2);
                     EXPECT_FALSE(Has(i.WardrobeAvalibleType, 2));
                 },
                 0},
        HeroCase{"SetOfTwoFillsEachMembersSubSlot",
                 [](auto& t) {
                     t.template Run<SetAccessory>([](SetAccessory& c) {
                         c.newJew = Accessory(7, "set");
                         // The set has id 7 and two members, 8 for "ears" and 9 for "neck".
                         // Wearing it must fill the members' sub-slots, while the wardrobe
                         // receives the id of the set.
                         c.newJew->GroupSkins = {Accessory(8, "ears"), Accessory(9, "neck")};
                         c.addWardrobe = true;
                     });
                 },
                 [](Data d, Items i) {
                     const auto& worn = *d.CurrentJewelryDic;
                     // Two entries and no more: the set's own sub-slot "set" must not appear among
                     // the worn ones.
                     EXPECT_EQ(worn.size(), 2u);
                     EXPECT_EQ(worn.find("ears")->second, 8);
                     EXPECT_EQ(worn.find("neck")->second, 9);
                     EXPECT_TRUE(Has(i.purchasedJewelry, 7));
                 },
                 0},
        HeroCase{"SingleAccessoryInItsSubSlotThenTakenOff",
                 [](auto& t) {
                     auto ring = Accessory(4, "hand");
                     t.template Run<SetAccessory>([&](SetAccessory& c) { c.newJew = ring; });
                     // Passing the ring as oldJew takes it off: "hand" goes from 4 to -1, and the
                     // key stays in the map.
                     t.template Run<SetAccessory>([&](SetAccessory& c) { c.oldJew = ring; });
                     t.template Run<SetAccessory>([](SetAccessory&) {}); // neither: nothing to change
                     // An accessory without a sub-slot has no key to be stored under, so the map
                     // still has one entry at the end.
                     t.template Run<SetAccessory>([](SetAccessory& c) { c.newJew = Accessory(5, ""); });
                 },
                 [](Data d, Items i) {
                     EXPECT_EQ(d.CurrentJewelryDic->size(), 1u);
                     EXPECT_EQ(d.CurrentJewelryDic->find("hand")->second, -1);
                     EXPECT_FALSE(Has(i.purchasedJewelry, 4));
                 },
                 0},
        HeroCase{"NewSubSlotHiddenThenAllShown",
                 [](auto& t) {
                     t.template Run<SetStatusSlot>([](SetStatusSlot& c) {
                         c.JewSlot = Accessory(1, "ears");
                         c._isDisable = true;
                     });
                     // Checked in the middle of the run because the final check sees only the
                     // state after all slots are shown again.
                     EXPECT_FALSE(t.Hero().CurrentSlotStatus->find("ears")->second);
                     t.template Run<SetStatusSlot>([](SetStatusSlot& c) {
                         c.JewSlot = Accessory(2, "neck");
                         c._isDisable = true;
                     });
                     // With _allSlots no accessory is named; the two known sub-slots, "ears" and
                     // "neck", both go from hidden to shown.
                     t.template Run<SetStatusSlot>([](SetStatusSlot& c) { c._allSlots = true; });
                 },
                 [](Data d, Items) {
                     EXPECT_EQ(d.CurrentSlotStatus->size(), 2u);
                     for (const auto& [slot, shown] : *d.CurrentSlotStatus) EXPECT_TRUE(shown) << slot;
                 },
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Showing all slots works on the entries that exist and must not invent new ones when there are
// none.
TEST_F(LookCommandsTest, AllSlotsOfAnEmptyStatusChangeNothing) {
    Run<SetStatusSlot>([](SetStatusSlot& c) { c._allSlots = true; });
    EXPECT_TRUE(Hero().CurrentSlotStatus->empty());
}

// ---- temporary looks: the drawer and the character's record ----

TEST_F(LookCommandsTest, TemporaryClothFallsBackToItsClothAndKeepsItForTheNextRun) {
    auto coat = Sprite("coat");
    // Only cloth is filled and element is left empty, so the command has to take its picture from
    // cloth.
    auto& command = RunOn<SetTemporaryCloth>(mark, [&](SetTemporaryCloth& c) { c.cloth = coat; });
    EXPECT_EQ(command.element, coat) << "the fallback is kept in element";
    EXPECT_EQ(drawer->temporaryClothSprite, coat);
    EXPECT_EQ(Saved("Mark")->tempClothRef, "coat");
    // The drawer is emptied first; otherwise the coat of the first run would still be there and
    // the second run would prove nothing.
    drawer->SetTempCloth(ICharacterDrawer::Picture());
    command.cloth = Sprite("other");
    // Runs the same command object again through its block, so the element kept from the first run
    // is still set and wins over the new cloth.
    flowchart->ExecuteBlock(command.ParentBlock());
    EXPECT_EQ(drawer->temporaryClothSprite, coat) << "a second run uses the same picture";
    // The summary follows cloth, so it says "other" although the coat is what gets drawn.
    EXPECT_EQ(command.GetSummary(), "Mark: other");
    EXPECT_EQ(SetTemporaryCloth().GetSummary(), ": Пусто");
}

// With no picture the commands differ in what they store: cloth and accessory write "none", the
// haircut writes an empty string.
TEST_F(LookCommandsTest, MissingPicturesAreStoredAsNoneOrAsAnEmptyReference) {
    RunOn<SetTemporaryCloth>(mark);
    RunOn<SetTemporaryHaircut>(mark);
    RunOn<SetTemporaryAcessory>(mark);
    EXPECT_EQ(Saved("Mark")->tempClothRef, "none");
    EXPECT_EQ(Saved("Mark")->tempHairRef, "");
    EXPECT_EQ(Saved("Mark")->tempAccessoryRef, "none");
    // Run after the checks above because it overwrites the cloth reference: "none" becomes an
    // empty string.
    RunOn<SetTemporaryItems>(mark);
    EXPECT_EQ(Saved("Mark")->tempClothRef, "");
}

TEST_F(LookCommandsTest, TemporaryLooksSetTogetherAndAllResetAtOnce) {
    auto hood = Sprite("hood"), cape = Sprite("cape"), pin = Sprite("pin");
    RunOn<SetTemporaryHaircut>(mark, [&](SetTemporaryHaircut& c) { c.hair = hood; });
    EXPECT_EQ(drawer->temporaryHairSprite, hood);
    RunOn<SetTemporaryItems>(mark, [&](SetTemporaryItems& c) {
        c.tempCloth = cape;
        c.tempHaircut = hood;
    });
    RunOn<SetTemporaryAcessory>(mark, [&](SetTemporaryAcessory& c) { c.element = pin; });
    EXPECT_EQ(drawer->temporaryClothSprite, cape);
    EXPECT_EQ(drawer->temporaryAcessorySprite, pin);
    // The record is compared as a whole, so this also shows that nothing else in it changed. The
    // three names stand in the order cloth, accessory, hair.
    EXPECT_EQ(*Saved("Mark"),
              (CharacterData("Mark", std::nullopt, CharacterData::DrawElements::NONE, "cape", "pin", "hood", false)));

    RunOn<TempResetCommand>(mark, [](TempResetCommand& c) { c.resetCloth = c.resetHair = c.resetAcessory = true; });
    EXPECT_FALSE(drawer->temporaryClothSprite);
    EXPECT_FALSE(drawer->temporaryHairSprite);
    EXPECT_FALSE(drawer->temporaryAcessorySprite);
    // A reset writes the word "none" for all three looks, also for hair, where a missing picture
    // gives an empty string instead.
    EXPECT_EQ(Saved("Mark")->tempClothRef, "none");
    EXPECT_EQ(Saved("Mark")->tempHairRef, "none");
    EXPECT_EQ(Saved("Mark")->tempAccessoryRef, "none");
    EXPECT_EQ(Saves(), 0);
}

TEST_F(LookCommandsTest, AccessoryResetTakesTheHerosStoryAccessoryOffButLeavesTheRecord) {
    // Any number other than 0 would do; it has to differ from the 0 that the hero's reset leaves
    // behind.
    Hero().currentJewelry = 2;
    RunOn<SetTemporaryAcessory>(hero, [](SetTemporaryAcessory& c) { c.element = Sprite("pin"); });
    RunOn<SetTemporaryAcessory>(mark, [](SetTemporaryAcessory& c) { c.element = Sprite("pin"); });
    // Mark is reset first, while the hero's accessory is still on, so that a wrong change to the
    // story accessory would be seen.
    RunOn<ClothResetCommand>(mark, [](ClothResetCommand& c) { c.resetAcessory = true; });
    EXPECT_FALSE(drawer->temporaryAcessorySprite);
    EXPECT_EQ(Hero().currentJewelry, 2) << "only the hero's drawer touches the story accessory";
    RunOn<ClothResetCommand>(hero, [](ClothResetCommand& c) { c.resetAcessory = true; });
    EXPECT_EQ(Hero().currentJewelry, 0);
    EXPECT_FALSE(heroDrawer->temporaryAcessorySprite);
    // The drawer has lost its picture but the record still names it. TempResetCommand differs
    // here, as it stores "none".
    EXPECT_EQ(Saved("Anna")->tempAccessoryRef, "pin");
}

TEST_F(LookCommandsTest, ElementsAreAddedRemovedAndDrawnInFront) {
    auto star = Sprite("star");
    RunOn<AddCharacterElement>(mark, [&](AddCharacterElement& c) { c.element = star; });
    EXPECT_EQ(drawer->characterElements, ExtendedCharacter::Pictures{star});
    RunOn<DrawElementsCommand>(mark, [](DrawElementsCommand& c) {
        c.drawElements = true;
        c.index = CharacterElementsIndex::FrontLayer;
    });
    EXPECT_TRUE(drawer->drawCharacterElements);
    EXPECT_EQ(drawer->characterElementsIndex, CharacterElementsIndex::FrontLayer);
    // The record keeps the flag as a number of the DrawElements values and not as a bool, hence
    // the cast.
    EXPECT_EQ(Saved("Mark")->drawElements, static_cast<int>(CharacterData::DrawElements::TRUE));
    // FrontLayer is stored as 6, the same number that the document test below gives as index.
    EXPECT_EQ(Saved("Mark")->characterElementsIndex, 6);
    RunOn<RemoveCharacterElement>(mark, [&](RemoveCharacterElement& c) { c.element = star; });
    EXPECT_TRUE(drawer->characterElements.empty());
}

// ---- names, portraits, the "met" mark ----

TEST_F(LookCommandsTest, NamePortraitAndMetMarkGoToTheCharacterAndItsRecord) {
    RunOn<CharacterNameCommand>(mark, [](CharacterNameCommand& c) { c.name = "Marcus"; });
    // SetData takes the sprite but keeps its name, and that string then reaches both the character
    // and the record.
    Run<SetPortrait>([&](SetPortrait& c) { c.SetData(mark, Sprite("mark_wet")); });
    auto& open = RunOn<OpenCharacterCommand>(mark);
    EXPECT_EQ(mark->nameText, "Marcus");
    EXPECT_EQ(mark->PortraitBinded, "mark_wet");
    // Still found under "Mark" after the rename to "Marcus": the record's id does not follow the
    // displayed name.
    const CharacterData& record = *Saved("Mark");
    EXPECT_EQ(record.characterName, "Marcus");
    EXPECT_EQ(record.Portrait, "mark_wet");
    EXPECT_TRUE(record.isOpened);
    EXPECT_EQ(open.GetSummary(), "Mark");
    EXPECT_EQ(OpenCharacterCommand().GetSummary(), "Error: No view selected");
    SetPortrait empty;
    // A null sprite is allowed and gives an empty portrait name.
    empty.SetData(mark, nullptr);
    EXPECT_EQ(empty._portrait, "");
    EXPECT_EQ(Saves(), 0);
}

// ---- the checks: a missing character or drawer warns, goes on and changes nothing ----

struct WarningCase {
    const char* name;
    // The second argument is the character to run on: null for the first warning, Ghost for the
    // second.
    std::function<void(LookCommandsTest&, Character*)> run;
    const char* noCharacter;
    const char* noDrawer; // empty: the command needs no drawer
};

class LookWarningTest : public LookCommandsTest, public testing::WithParamInterface<WarningCase> {};

// Makes a run function for one command type. No set-up is passed, so apart from the character the
// command keeps its default fields.
template <class C>
std::function<void(LookCommandsTest&, Character*)> On() {
    return [](LookCommandsTest& t, Character* who) { t.template RunOn<C>(who); };
}

// The expected log texts must match the commands' own wording letter for letter, spelling
// included. Several commands share a text, and both resets use the cloth text when the drawer is
// missing.
constexpr const char* kHaircut = "Персонаж для назначения временной прически не назначен";
constexpr const char* kHaircutDrawer = "Расширеный Персонаж для назначения временной прически не назначен";
constexpr const char* kCloth = "Персонаж для назначения временной одежды не назначен";
constexpr const char* kClothDrawer = "Расширеный Персонаж для назначения временной одежды не назначен";
constexpr const char* kReset = "Персонаж для сброса одежды или прически не назначен";

TEST_P(LookWarningTest, WarnsAndGoesOnWithoutChangingAnything) {
    const WarningCase& c = GetParam();
    GetParam().run(*this, nullptr);
    EXPECT_TRUE(Warned(c.noCharacter)) << c.noCharacter;
    // Tests the first character of the string, so an empty text skips the run on Ghost.
    if (*c.noDrawer) {
        GetParam().run(*this, ghost);
        EXPECT_TRUE(Warned(c.noDrawer)) << c.noDrawer;
    }
    // Stands after both runs, so neither the missing character nor the missing drawer may leave a
    // record behind.
    EXPECT_TRUE(Hero().characterDatas->empty()) << "no record was made";
    EXPECT_EQ(Saves(), 0);
}

// Name and Portrait have an empty last text because they need no drawer. Portrait ignores the
// character it is handed and always runs with nothing filled in.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookWarningTest,
    testing::Values(
        WarningCase{"Haircut", On<SetTemporaryHaircut>(), kHaircut, kHaircutDrawer},
        WarningCase{"AddElement", On<AddCharacterElement>(), kHaircut, kHaircutDrawer},
        WarningCase{"RemoveElement", On<RemoveCharacterElement>(), kHaircut, kHaircutDrawer},
        WarningCase{"DrawElements", On<DrawElementsCommand>(), kHaircut, kHaircutDrawer},
        WarningCase{"Cloth", On<SetTemporaryCloth>(), kCloth, kClothDrawer},
        WarningCase{"Accessory", On<SetTemporaryAcessory>(), kCloth, kClothDrawer},
        WarningCase{"Items", On<SetTemporaryItems>(), "Персонаж для назначения временных вещей не назначен",
                    "Расширеный Персонаж для назначения временных вещей не назначен"},
        WarningCase{"TempReset", On<TempResetCommand>(), kReset, kClothDrawer},
        WarningCase{"ClothReset", On<ClothResetCommand>(), kReset, kClothDrawer},
        WarningCase{"Name", On<CharacterNameCommand>(), "no character to name; the names stay as they are", ""},
        WarningCase{"Portrait", [](LookCommandsTest& t, Character*) { t.Run<SetPortrait>([](SetPortrait&) {}); },
                    "no character for the portrait; the portraits stay", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- flashbacks ----

TEST_F(LookCommandsTest, TheOutfitOfNowIsWornAgainInTheFlashback) {
    flowchart->AddVariable<StringVariable>("flashbackCloth", "kept");
    // The catalogue has outfits 0 to 2, so 7 finds nothing and the variable must keep its old text
    // instead of being emptied.
    Hero().currentCloth = 7; // no such outfit: the variable stays
    Run<XKCopyClothCommand>([](XKCopyClothCommand&) {});
    EXPECT_EQ(flowchart->GetStringVariable("flashbackCloth"), "kept");
    // The flashback picks its picture from this list by the name held in the variable, so it must
    // contain "outfit2".
    heroDrawer->tempClothSprites = {Sprite("outfit1"), Sprite("outfit2")};
    Hero().currentCloth = 2;
    Run<XKCopyClothCommand>([](XKCopyClothCommand&) {});
    EXPECT_EQ(flowchart->GetStringVariable("flashbackCloth"), "outfit2");
    // The worn outfit changes between copy and flashback. Using the present outfit by mistake
    // would show "outfit1" and fail below.
    Hero().currentCloth = 1;
    Run<XKFlashbackStart>([](XKFlashbackStart&) {});
    ASSERT_TRUE(heroDrawer->temporaryClothSprite);
    EXPECT_EQ(heroDrawer->temporaryClothSprite->name, "outfit2");
}

// ---- documents ----

TEST_F(LookCommandsTest, TheTwoAccessoryCommandsLoadByTheirOwnDocumentNames) {
    // The two accessory types have nearly the same name, so keep both strings exact to the
    // character: the first loads as SetAccessoryIndex, the second as SetTemporaryAcessory. The
    // number in "character" refers to the id given to Mark's component.
    const auto document = engine::Json::parse(R"({"objects": [
        {"name": "Mark", "components": [{"type": "Character", "id": 1}]},
        {"name": "Chart", "components": [
            {"type": "Flowchart"},
            {"type": "SetTemporaryAcсessory", "base": "Command", "fields": {"index": 3, "addToGarderode": true}},
            {"type": "SetTemporaryAcessory", "base": "Command", "fields": {"character": 1}},
            {"type": "DrawElementsCommand", "base": "Command", "fields": {"character": 1, "index": 6}}]}]})");
    engine::Scene& scene = host.CreateScene("Doc");
    engine::SceneDocument().Load(document, scene, "looks.json");
    auto* chart = host.FindByName("Chart");
    ASSERT_NE(chart, nullptr);
    auto* byId = chart->Get<SetAccessoryIndex>();
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->index, 3);
    EXPECT_TRUE(byId->addToGarderode);
    auto* byPicture = chart->Get<SetTemporaryAcessory>();
    ASSERT_NE(byPicture, nullptr);
    // Reaching the object's name through the handle proves that id 1 was resolved to Mark's
    // component.
    EXPECT_EQ(byPicture->character->GetObject().Name(), "Mark");
    EXPECT_EQ(chart->Get<DrawElementsCommand>()->index, CharacterElementsIndex::FrontLayer);

    // Not every number is an accepted layer: 6 loads above, while 3 has to stop the load with an
    // exception.
    const auto wrongIndex = engine::Json::parse(R"({"objects": [{"name": "Chart", "components": [
            {"type": "DrawElementsCommand", "base": "Command", "fields": {"index": 3}}]}]})");
    EXPECT_ANY_THROW(engine::SceneDocument().Load(wrongIndex, host.CreateScene("Bad"), "bad.json"));
}

TEST_F(LookCommandsTest, TheImporterFillsCharacterAndPicture) {
    auto pin = Sprite("pin");
    SetTemporaryAcessory accessory;
    // The importer passes untyped values in a fixed order, character first and picture second; the
    // picture is wrapped in exactly the Picture type.
    accessory.LoadData(std::vector<std::any>{mark, ICharacterDrawer::Picture(pin)});
    EXPECT_EQ(accessory.character.Get(), mark);
    EXPECT_EQ(accessory.element, pin);
    auto& cloth = flowchart->AddBlock("Import").AddCommand<SetTemporaryCloth>();
    // One string instead of the two expected values must leave the command unfilled and log a
    // warning rather than throw.
    cloth.LoadData(std::vector<std::any>{std::string("wrong")});
    EXPECT_FALSE(cloth.character);
    EXPECT_TRUE(Warned("expected a character and a picture"));
}

} // namespace
