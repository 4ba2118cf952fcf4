/*
 * Checks PurchasedItems, the record of one story: what was bought, its save slots, and the forks
 * and variables of the selected slot. The fixture puts one such record with one unlocked slot into
 * a player record known to DBProcessor, and counts whole-record writes to show that these
 * operations do not save by themselves. Tests of the JSON form build or read separate records
 * through the helpers below. Slot calls work on the slot chosen with SetSlot, which is slot 0
 * until a test changes it.
 */
#include "player/records/PurchasedItems.h"

#include "common/Nullable.h"
#include "engine/Host.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PlayerData.h"
#include "support/TestCloud.h"
#include "support/TestGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::LogLevel;

namespace {

// Parsing and reading are two steps, and both get the record's name as the root for their error
// messages.
PurchasedItems ReadItems(const std::string& text) {
    return common::ReadRecord<PurchasedItems>(common::ParseDocument(text, "PurchasedItems"), "PurchasedItems");
}

std::string Write(const PurchasedItems& items) { return common::DumpCompact(common::WriteJson(items)); }

PurchasedItems::StorySlot UnlockedSlot(int id) {
    PurchasedItems::StorySlot slot;
    slot.ID = id;
    slot.IsUnlocked = true;
    // Data is optional, so it gets an empty playthrough here; without one there would be no story
    // state for the tests to reach.
    slot.Data.emplace();
    return slot;
}

} // namespace

// A player record wired to the save stand-in, holding one story with one unlocked slot.
class PurchasedItemsTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        cloud = std::make_unique<TestCloud>("u1");
        DBProcessor::PlayRecord(player);
        // The index operator adds the missing story entry, and Items() relies on it being there,
        // so this has to come before the first call to Items().
        player->Stories->operator[]("QY_Cover").ID = "QY_Cover";
        Items().AddSlot(UnlockedSlot(0));
    }
    // The entry is looked up again on each call, so a test holds no reference unless it takes one
    // itself.
    PurchasedItems& Items() { return player->Stories->at("QY_Cover"); }

    // Whole records written to the cloud.
    int SaveCount() const { return static_cast<int>(cloud->db->WritesAt("users/u1").size()); }

    // Members are destroyed in reverse order of declaration, so host outlives both the cloud and
    // the player.
    engine::Host host;
    std::unique_ptr<TestCloud> cloud;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
};

TEST_F(PurchasedItemsTest, TwoSlotRecordMatchesGolden) {
    PurchasedItems items;
    items.ID = "QY_Cover";
    items.characterName = "Alice";
    items.AddCloth(3);
    items.AddItem("ring");
    NPCAvalibleItems& npc = items.GetNPCAvalibleItems("npc1");
    npc.avalibleClothes = std::vector<int>{1};
    npc.avalibleHaircuts.emplace();

    PurchasedItems::StorySlot first = UnlockedSlot(0);
    first.Name = "Mine";
    first.Progress = 1;
    StoryData& data = *first.Data;
    data.savedBlock = "Start";
    data.savedCommand = 12;
    data.storySound = 0.5f;
    // The address of the optional list is passed, so the call can create the list when there is
    // none.
    CharacterData::SetValue("npc1", "Bob", "none", "none", "none", 1, 6, &data.characterDatas);
    data.CurrentJewelryDic->operator[]("neck") = 2;
    data.CurrentSlotStatus->operator[]("CLOTH") = true;
    SerializedVariable::SetValue("Hp", "3", "Quillon.IntegerVariable", &data.variables());
    items.AddSlot(first);
    PurchasedItems::StorySlot locked;
    locked.ID = 1;
    items.AddSlot(locked);
    // The fork goes into the selected slot 0, so a slot has to be there first. Index 1 also gives
    // an empty entry for episode 0 in front of it.
    items.AddFork("f1", 1);

    const std::string golden = ReadFixture("player/PurchasedItemsTwoSlots.json");
    EXPECT_EQ(Write(items), golden);
    // Reading the golden text and writing it again must give the same bytes, so no member may be
    // lost or reordered on the way.
    EXPECT_EQ(Write(ReadItems(golden)), golden);
}

TEST_F(PurchasedItemsTest, CharacterNameIsWrittenFromCharacterNameFieldAndNeverRead) {
    // Two members differ only in the case of the first letter. The lower-case one is the stored
    // value; the other is a copy made when writing, and its "Mallory" is dropped on reading.
    PurchasedItems read = ReadItems(R"({"characterName":"Alice","CharacterName":"Mallory"})");
    EXPECT_EQ(read.characterName, "Alice");
    EXPECT_EQ(read.CharacterName(), "Alice");
    EXPECT_NE(Write(read).find(R"("CharacterName":"Alice")"), std::string::npos);
    // The setter accepts a name but leaves the stored one as it is.
    read.CharacterName(std::string("Eve"));
    EXPECT_EQ(read.characterName, "Alice");
    // Read alone, the property changes nothing either.
    EXPECT_FALSE(ReadItems(R"({"CharacterName":"Mallory"})").characterName);
}

TEST_F(PurchasedItemsTest, ForksReadAsSingleOrArray) {
    struct Case {
        const char* forks;
        bool isNull;
        std::size_t entries;
        const char* written;
    };
    // A single object becomes a list of one entry, null stays null, and a number or a text becomes
    // an empty list rather than an error. Whatever shape came in, a list that is present is
    // written back as an array.
    const Case cases[] = {
        {R"({"forks":["a"]})", false, 1, R"("Forks":[{"forks":["a"]}])"},
        {R"([{"forks":[]},{"forks":["b"]}])", false, 2, R"("Forks":[{"forks":[]},{"forks":["b"]}])"},
        {"null", true, 0, R"("Forks":null)"},
        {"5", false, 0, R"("Forks":[])"},
        {R"("a")", false, 0, R"("Forks":[])"},
    };
    for (const auto& c : cases) {
        // The slot's list and the obsolete list of the story record read alike.
        PurchasedItems read =
            ReadItems(std::string(R"({"Forks":)") + c.forks + R"(,"Slots":[{"Forks":)" + c.forks + "}]}");
        for (const auto* forks : {&read.Forks, &read.Slots->front().Forks}) {
            // A list without a value and a list with no entries are told apart here; the size
            // alone would be zero for both.
            EXPECT_EQ(!forks->has_value(), c.isNull) << c.forks;
            EXPECT_EQ(common::ListSize(*forks), c.entries) << c.forks;
        }
        const std::string text = Write(read);
        // The member that follows tells the two lists apart in the text: the story's own list
        // stands before "purchasedItems", and the slot's list stands before "Name".
        EXPECT_NE(text.find(std::string(",") + c.written + R"(,"purchasedItems")"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(",") + c.written + R"(,"Name")"), std::string::npos) << text;
    }
}

// A fork tells whether it is new, so its caller saves once; the record itself never saves.
TEST_F(PurchasedItemsTest, AddForkPadsTheEpisodeListAndSaysWhetherItIsNew) {
    // The list position is the episode index, so a fork at progress 2 needs entries 0 and 1 as
    // well, and the list grows from nothing to three.
    Items().SetProgress(2);
    EXPECT_TRUE(Items().AddFork("left"));
    // This refers to the slot's own list and not to a copy, so the checks after later calls see
    // their changes.
    auto& forks = *Items().ForksStory();
    ASSERT_EQ(common::ListSize(forks), 3u);
    EXPECT_TRUE((*forks)[0].forks->empty());
    EXPECT_TRUE((*forks)[1].forks->empty());
    EXPECT_EQ((*forks)[2].forks, std::vector<std::string>{"left"});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Forks.Count = 3"));
    EXPECT_TRUE(log.Contains("ADDED fork left"));

    // The same fork in the same episode is not added twice, and false tells the caller that there
    // is nothing new to save.
    EXPECT_FALSE(Items().AddFork("left"));
    EXPECT_EQ((*forks)[2].forks->size(), 1u);

    // With an explicit episode index the padding line is an error-level one.
    EXPECT_TRUE(Items().AddFork("right", 4));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Forks.Count = 5"));
    EXPECT_TRUE(Items().GotFork("right", 4));
    EXPECT_EQ(SaveCount(), 0);
}

TEST_F(PurchasedItemsTest, AddForkWithNegativeProgressOnlyLogs) {
    // A negative index has no list position. It is turned down both when passed directly and when
    // it comes from the slot's progress, and the list is not padded either.
    EXPECT_FALSE(Items().AddFork("x", -1));
    Items().SetProgress(-3);
    EXPECT_FALSE(Items().AddFork("y"));
    EXPECT_TRUE(common::ListSize(*Items().ForksStory()) == 0);
    EXPECT_EQ(SaveCount(), 0);
    EXPECT_TRUE(log.Mentions("not recorded for episode index -1"));
    EXPECT_TRUE(log.Mentions("not recorded for episode index -3"));
}

TEST_F(PurchasedItemsTest, GotForkCases) {
    // These two calls leave three entries: "a" in the first, nothing in the second and "b" in the
    // third. The cases below ask about each of them and about positions outside the list.
    Items().AddFork("a", 0);
    Items().AddFork("b", 2);
    struct Case {
        int progress; // slot progress for GotFork(id); explicit index otherwise
        const char* id;
        bool useCurrent;
        bool expected;
    };
    // A fork counts only in its own episode, so "a" is not found at index 1 even though it was
    // taken at index 0. The last case using the current progress leaves it at 5, so the following
    // true answer for index 0 must come from the explicit index.
    const Case cases[] = {
        {0, "a", true, true},   {2, "b", true, true},    {1, "a", true, false},
        {3, "b", true, false},  {5, "a", true, false},   {0, "a", false, true},
        {2, "a", false, false}, {-1, "a", false, false}, {9, "a", false, false},
    };
    for (const auto& c : cases) {
        bool got;
        if (c.useCurrent) {
            Items().SetProgress(c.progress);
            got = Items().GotFork(c.id);
        } else {
            got = Items().GotFork(c.id, c.progress);
        }
        EXPECT_EQ(got, c.expected) << c.id << " at " << c.progress << (c.useCurrent ? " (current)" : "");
    }
    // An entry whose list was read as null answers false.
    Items().GetSlots()->front().Forks->at(0).forks.reset();
    EXPECT_FALSE(Items().GotFork("a", 0));
}

TEST_F(PurchasedItemsTest, BoughtThings) {
    PurchasedItems& items = Items();
    items.AddCloth(5);
    // Buying the same thing twice keeps one entry and logs one line.
    items.AddCloth(5);
    EXPECT_EQ(items.purchasedCloth, std::vector<int>{5});
    EXPECT_EQ(log.Count("ADDED CLOTH 5"), 1);

    // The answer says whether the command was new, so the buyer can decide about saving.
    EXPECT_TRUE(items.AddCommand(2));
    EXPECT_FALSE(items.AddCommand(2));
    EXPECT_EQ(items.purchasedCommands, std::vector<int>{2});
    EXPECT_EQ(SaveCount(), 0) << "the buyer saves";
    EXPECT_EQ(log.Count("ADDED COMMAND 2"), 1);

    items.AddItem("amulet");
    items.AddSlotItem(7, EBodySlot::HAIR);
    // The call leaves the room list empty.
    items.AddSlotItem(8, EBodySlot::ROOM); // rooms are bought through AddRoom only
    EXPECT_EQ(items.purchasedHair, std::vector<int>{7});
    EXPECT_TRUE(items.purchasedRooms->empty());

    // CHARACTER and UNUSABLE look up the name and ignore the index.
    EXPECT_TRUE(items.GotSlotItem(999, EBodySlot::CHARACTER, "amulet"));
    EXPECT_TRUE(items.GotSlotItem(-1, EBodySlot::UNUSABLE, "amulet"));
    EXPECT_FALSE(items.GotSlotItem(5, EBodySlot::CHARACTER, "ring"));
    // For clothes and hair it is the other way round: the index decides and the name plays no
    // part.
    EXPECT_TRUE(items.GotSlotItem(5, EBodySlot::CLOTH, "ignored"));
    EXPECT_TRUE(items.GotSlotItem(7, EBodySlot::HAIR, ""));
    // A body slot with no list of its own answers false, even for a name that was bought.
    EXPECT_FALSE(items.GotSlotItem(5, EBodySlot::EMO, "amulet"));
    EXPECT_TRUE(log.Contains("GOT CLOTH 5 True"));

    // Secondary characters: found or created; unknown ids answer false.
    items.GetNPCAvalibleItems("npc").avalibleHaircuts->push_back(4);
    // Equal addresses prove that the second call returned the existing entry instead of adding
    // another for the same id.
    EXPECT_EQ(&items.GetNPCAvalibleItems("npc"), &items.npcAvalibleItems->front());
    EXPECT_TRUE(items.GotNPCItem("npc", EBodySlot::HAIR, 4));
    // Items of a secondary character are kept by kind, so haircut 4 says nothing about clothes
    // number 4.
    EXPECT_FALSE(items.GotNPCItem("npc", EBodySlot::CLOTH, 4));
    EXPECT_FALSE(items.GotNPCItem("other", EBodySlot::HAIR, 4));
}

TEST_F(PurchasedItemsTest, NullListsReadBackAsNullAndNeverCrashLaterOperations) {
    const char* nullLists = R"({"purchasedCloth":null,"purchasedHair":null,"purchasedJewelry":null,)"
                            R"("purchasedType":null,"purchasedCommands":null,"purchasedItems":null,)"
                            R"("purchasedRooms":null,"npcAvalibleItems":null,"Slots":null})";
    PurchasedItems items = ReadItems(nullLists);
    // The text is taken before any question is asked, so it shows that reading alone keeps the
    // nulls.
    const std::string before = Write(items);
    for (const char* member : {"purchasedCloth", "purchasedCommands", "npcAvalibleItems", "Slots"})
        EXPECT_NE(before.find(std::string("\"") + member + "\":null"), std::string::npos) << member;

    for (auto slot : {EBodySlot::UNUSABLE, EBodySlot::CLOTH, EBodySlot::HAIR, EBodySlot::ACCESSORY, EBodySlot::ROOM,
                      EBodySlot::TYPE})
        EXPECT_FALSE(items.GotSlotItem(1, slot, "x"));
    EXPECT_FALSE(items.GotCommand(1));
    EXPECT_FALSE(items.GotNPCItem("npc", EBodySlot::HAIR, 1));
    EXPECT_EQ(items.Story(), nullptr);
    EXPECT_FALSE(items.GotFork("a"));

    // Adding creates only the list it needs; the clothes list beside it is still null afterwards.
    items.AddJewelry(4);
    const std::string after = Write(items);
    EXPECT_NE(after.find(R"("purchasedJewelry":[4])"), std::string::npos);
    EXPECT_NE(after.find(R"("purchasedCloth":null)"), std::string::npos);

    items.AddSlot(UnlockedSlot(0));
    // A slot can also come without a fork list. The list is created on the first fork, and at
    // progress 0 that fork needs no padding.
    items.GetSlots()->front().Forks.reset();
    items.AddFork("f");
    EXPECT_EQ(common::ListSize(*items.ForksStory()), 1u);
    EXPECT_TRUE(items.GotFork("f"));
}

TEST_F(PurchasedItemsTest, SelectedSlotOutOfRangeAnswersEmpty) {
    // With one slot, index 1 is just past the end; the others lie before the start and far beyond
    // it. SetSlot takes each of them, and the calls that follow cope with the missing slot.
    for (int index : {1, -1, 50}) {
        Items().SetSlot(index);
        // Clearing after SetSlot makes sure that the message checked below comes from the
        // operations of this round.
        log.Clear();
        EXPECT_EQ(Items().Story(), nullptr);
        EXPECT_EQ(Items().Progress(), 0);
        EXPECT_EQ(Items().ForksStory(), nullptr);
        EXPECT_EQ(Items().GetVariables(), nullptr);
        EXPECT_EQ(Items().GetVariable("Hp"), nullptr);
        EXPECT_FALSE(Items().GotFork("a"));
        // The calls from here on would change a slot if there were one. They must neither save nor
        // fall back to slot 0, which is checked after the loop.
        Items().AddFork("a");
        Items().AddProgress();
        Items().SetProgress(4);
        Items().UpdateStoryForSlot(StoryData());
        Items().SetVariables(std::nullopt);
        EXPECT_EQ(SaveCount(), 0);
        EXPECT_TRUE(log.Mentions("has no save slot " + std::to_string(index) + " (1 slots)")) << index;
    }
    // Slot 0 still has progress 0 and no saved block, so neither the 4 nor the replaced story
    // reached it.
    Items().SetSlot(0);
    EXPECT_EQ(Items().Progress(), 0);
    ASSERT_NE(Items().Story(), nullptr);
    EXPECT_FALSE(Items().Story()->savedBlock);
}

TEST_F(PurchasedItemsTest, SelectedSlotOperations) {
    PurchasedItems& items = Items();
    PurchasedItems::StorySlot second = UnlockedSlot(1);
    second.Progress = 4;
    items.AddSlot(second);
    items.SetSlot(1);
    EXPECT_EQ(items.GetIndex(), 1);
    EXPECT_EQ(items.GetStoryProgress(), 4);
    items.AddProgress();
    EXPECT_EQ(items.Progress(), 5);
    // The progress went from 4 to 5 in the selected slot only; the first slot still has its own 0.
    EXPECT_EQ(items.GetSlots()->front().Progress, 0);

    StoryData replaced;
    replaced.savedBlock = "Middle";
    items.UpdateStoryForSlot(replaced);
    EXPECT_EQ(items.Story()->savedBlock, "Middle");

    // Each variable is given as name, value and type, and the whole list of the slot is replaced
    // at once.
    items.SetVariables(std::vector<SerializedVariable>{{"Hp", "3", "Quillon.IntegerVariable"},
                                                       {"Name", "Ann", "Quillon.StringVariable"}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Who changed?"));
    // The lines logged by SetVariables are dropped, so the messages checked next belong to
    // GetVariable.
    log.Clear();
    SerializedVariable* found = items.GetVariable("Name");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, "Ann");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Variables count2 in list."));
    EXPECT_TRUE(log.Contains("Variable Hp in list."));
    EXPECT_TRUE(log.Contains("Variable Name in list."));
    EXPECT_EQ(items.GetVariable("Mana"), nullptr);
    EXPECT_TRUE(log.Contains("Variable Mana not found."));
}
