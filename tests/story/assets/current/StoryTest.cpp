/*
 * Tests Story, the per-scene object that links the scene's catalogue with the current story's
 * record in the player data. The fixture serves the real content folder and a test cloud; tests
 * load an episode, bind a story and then change the wardrobe or resume a save point through it.
 * Results are read back from the player record rather than from Story alone, which shows where a
 * change was really written. Several tests swap the scene, the current story or the whole player
 * record to prove that Story looks these up afresh.
 */
#include "story/assets/current/Story.h"

#include <gtest/gtest.h>

#include "common/Nullable.h"
#include "common/Service.h"
#include "engine/ContentDelivery.h"
#include "engine/display/SceneCamera.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryConfigurator.h"
#include "shell/startup/GameContent.h"
#include "story/assets/current/StoriesService.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/views/View.h"
#include "support/CurrentStory.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TestCloud.h"

namespace {

// Resolved from the fixtures folder given at build time, two levels up and into `content`.
const std::filesystem::path kContent = std::filesystem::path(STORIES_FIXTURES) / "../../content";

std::vector<std::string> Keys(const StoryDB::List& items) {
    std::vector<std::string> keys;
    for (const auto& item : items) keys.push_back(item ? item->assetID : "<none>");
    return keys;
}

// `slot` and `set` decide how the item is worn: with neither it goes on the hero directly, with a
// slot it goes into that sub-slot, and with a set its members are worn in its place.
std::shared_ptr<StoryAsset> Accessory(int id, std::shared_ptr<SlotSO> slot = nullptr,
                                      std::vector<std::shared_ptr<StoryAsset>> set = {}) {
    auto a = std::make_shared<StoryAsset>();
    a->slot = EBodySlot::ACCESSORY;
    a->id = id;
    a->assetID = "acc" + std::to_string(id);
    a->SlotSO = std::move(slot);
    a->GroupSkins = std::move(set);
    return a;
}

std::shared_ptr<SlotSO> SubSlot(const std::string& id) {
    auto slot = std::make_shared<SlotSO>();
    slot->ID = id;
    return slot;
}

// The shipped story QY with its first episode scene loaded (catalogue: outfits dress 0 and coat 1,
// default "0"; hairstyle bob 0, default "0"; body types base 0 and slim 1, default "0;1").
class StoryTest : public EngineTest {
protected:
    // ContentDelivery::Shared() is one instance for the whole process, so it is pointed at the
    // content folder anew and then attached to this test's own host.
    StoryTest() {
        RegisterGameContent();
        engine::ContentDelivery::Reset(kContent);
        content().Attach(host);
    }
    // A running total since the cloud was made; tests take it before and after a step and compare
    // the difference.
    int Saves() const { return static_cast<int>(cloud.db->WritesAt("users/u1").size()); }
    TestCloud cloud{"u1"};
    static engine::ContentDelivery& content() { return engine::ContentDelivery::Shared(); }

    template <class T>
    void Finish(const engine::Task<T>& task) {
        // Gives the task at most ten frames of 0.02 s, so a task that never ends fails the check
        // below instead of hanging the run.
        for (int i = 0; i < 10 && !task.IsDone(); ++i) host.Step(0.02);
        ASSERT_TRUE(task.IsCompleted()) << (task.IsFaulted() ? task.Error().message : "not done");
    }
    StoryDB& LoadEpisode() {
        Finish(content().LoadScene("QY1"));
        return *host.Find<StoryDB>();
    }
    // The QY record as the player record holds it now.
    PurchasedItems& Record() { return Player::PlayerData().Stories->at("QY_Cover"); }
    // Looked up again on each call, so it stays right after the records move or are replaced. It
    // needs the QY record to exist, since at() throws otherwise.
    StoryData& Hero() { return *Record().Story(); }

    LogCapture log;
};

// Binds once in a scene without a catalogue and once in an episode. The purchase record appears in
// both cases, while the last story is set, and saved, only in the episode.
TEST_F(StoryTest, WakingBindsTheRecordAndOnlyAnEpisodeSetsTheLastStory) {
    struct Case {
        const char* scene;
        bool withCatalogue;
    };
    for (const Case c : {Case{"Wardrobe", false}, Case{"QY1", true}}) {
        SCOPED_TRACE(c.scene);
        // A new player record for each case, so neither the story record nor the last story can be
        // left over from the case before.
        DBProcessor::LoadedPlayerData = std::make_shared<PlayerData>();
        Player::Instance().SetPlayerData();
        // Taken after the new record is adopted, so only saves caused by loading and binding are
        // counted.
        const int saves = Saves();
        if (c.withCatalogue) LoadEpisode();
        else host.SetActiveScene(host.CreateScene(c.scene));

        Story& story = BindCurrentStory();
        EXPECT_EQ(Story::instance.Get(), &story);
        EXPECT_EQ(story.GetObject().Name(), "Story");
        EXPECT_EQ(story.StoryKey(), "QY_Cover");
        EXPECT_EQ(story.storyID(), "QY_Cover");
        ASSERT_EQ(Player::PlayerData().Stories->count("QY_Cover"), 1u) << "the record is made at binding";
        EXPECT_EQ(Story::GetStoryData(), &Hero());
        EXPECT_EQ(static_cast<bool>(story.storyDB), c.withCatalogue);
        EXPECT_EQ(static_cast<bool>(story.player), c.withCatalogue);
        EXPECT_EQ(Player::PlayerData().lastStory,
                  c.withCatalogue ? std::optional<std::string>("QY_Cover") : std::nullopt);
        EXPECT_EQ(Saves() - saves, c.withCatalogue ? 1 : 0) << "the last story is a saving setter";
    }
}

// A list is built from two parts: the catalogue's defaults, then the ids in the hero's record,
// looked up in the catalogue.
TEST_F(StoryTest, ItemListsOfferDefaultsThenTheHerosIds) {
    LoadEpisode();
    Story& story = BindCurrentStory();
    EXPECT_EQ(Keys(story.GetClothes()), (std::vector<std::string>{"Cloth_Dress", "Cloth_Coat"}))
        << "two defaults, nothing on offer";
    Hero().avalibleCloth = std::vector<int>{0};
    EXPECT_EQ(Keys(story.GetClothes()), (std::vector<std::string>{"Cloth_Dress", "Cloth_Coat", "Cloth_Dress"}))
        << "a default that is also on offer shows twice, as the lists are concatenated";
    // Id 1 resolves to the coat and is appended after the two defaults; id 7 resolves to nothing,
    // so it is skipped with a warning and leaves no null entry.
    Hero().avalibleCloth = std::vector<int>{1, 7};
    EXPECT_EQ(Keys(story.GetClothes()), (std::vector<std::string>{"Cloth_Dress", "Cloth_Coat", "Cloth_Coat"}));
    EXPECT_TRUE(log.Mentions("Item 7 of slot 1 is on offer but not in the catalogue"));

    Hero().avalibleCloth.reset(); // a null list in the record reads as empty
    EXPECT_EQ(story.GetClothes().size(), 2u);
    EXPECT_EQ(Keys(story.GetHaircuts()), (std::vector<std::string>{"Hair_Bob"}));

    // The record does hold body type 1, yet the slot lookup ignores it; GetAssets therefore
    // returns just the two defaults from "0;1".
    Hero().avalibleType = std::vector<int>{1};
    EXPECT_TRUE(story.GetListBySlot(EBodySlot::TYPE).empty()) << "body types are never on offer by id";
    EXPECT_EQ(story.GetAssets(EBodySlot::TYPE).size(), 2u) << "only the default body types";
    EXPECT_EQ(story.GetRaces(), host.Find<StoryDB>()->typeAssets);
    EXPECT_TRUE(story.GetListBySlot(EBodySlot::ROOM).empty());
    // Returned as a bare id: GetListBySlot does not ask whether the catalogue has item 3.
    Hero().avalibleJewelry = std::vector<int>{3};
    EXPECT_EQ(story.GetListBySlot(EBodySlot::ACCESSORY), (std::vector<int>{3}));

    // Without a catalogue every list is empty rather than a failure.
    host.UnloadScene("QY1");
    // A new scene has to be active before Story::Instance() is called, so that the object comes
    // from a scene with no catalogue.
    host.SetActiveScene(host.CreateScene("Empty"));
    host.Step(0.02);
    Story& elsewhere = Story::Instance();
    EXPECT_NE(&elsewhere, &story);
    EXPECT_TRUE(elsewhere.GetClothes().empty());
    EXPECT_TRUE(elsewhere.GetJewelry().empty());
    EXPECT_EQ(elsewhere.GetCurrentCloth(), nullptr);
}

TEST_F(StoryTest, AddingWardrobeItemsOffersThemToTheHeroAndTheWardrobeAndWearsThem) {
    LoadEpisode();
    Story& story = BindCurrentStory();
    // Pointers to members let one test body drive outfits, hair and body types, which differ only
    // in the method called and the fields it writes.
    struct Case {
        const char* name;
        void (Story::*add)(int);
        std::optional<std::vector<int>> StoryData::*offered;
        // The same id is also recorded here, in the story's purchase record, outside the
        // playthrough.
        std::optional<std::vector<int>> PurchasedItems::*wardrobe;
        int StoryData::*current;
    };
    const Case cases[] = {
        {"AddCloth", &Story::AddCloth, &StoryData::avalibleCloth, &PurchasedItems::WardrobeAvalibleCloth,
         &StoryData::currentCloth},
        {"AddHair", &Story::AddHair, &StoryData::avalibleHair, &PurchasedItems::WardrobeAvalibleHair,
         &StoryData::currentHair},
        {"AddType", &Story::AddType, &StoryData::avalibleType, &PurchasedItems::WardrobeAvalibleType,
         &StoryData::currentRace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero().*c.offered = std::nullopt; // null lists are made on the first addition
        (story.*c.add)(1);
        (story.*c.add)(4);
        // Ids are appended in the order they were added, and the last one added is worn.
        EXPECT_EQ(Hero().*c.offered, (std::vector<int>{1, 4}));
        EXPECT_EQ(Record().*c.wardrobe, (std::vector<int>{1, 4}));
        EXPECT_EQ(Hero().*c.current, 4);
        (story.*c.add)(1); // already in both lists: only the current id changes
        EXPECT_EQ(Hero().*c.offered, (std::vector<int>{1, 4}));
        EXPECT_EQ(Record().*c.wardrobe, (std::vector<int>{1, 4}));
        EXPECT_EQ(Hero().*c.current, 1);
    }
    EXPECT_EQ(story.GetCurrentClothID(), 1);
    EXPECT_EQ(story.GetCurrentCloth()->assetID, "Cloth_Coat");
    // The last addition for each kind was id 1, so the body type worn is the one at index 1 of the
    // catalogue.
    EXPECT_EQ(story.GetCurrentRace()->assetID, host.Find<StoryDB>()->typeAssets[1]->assetID);
    EXPECT_EQ(story.GetCurrentHair(), nullptr) << "hair 1 is not in the catalogue";
    // The id is stored whether or not the catalogue knows it: the lookup gives null, the number
    // stays 1.
    EXPECT_EQ(story.GetCurrentHairID(), 1);
}

// An accessory has two places to go: `currentJewelry` for one without a sub-slot, and
// CurrentJewelryDic, keyed by sub-slot id, for the others. Adding one fills only the place that
// fits.
TEST_F(StoryTest, AccessoriesAreWornOnTheHeroInTheirSubSlotOrAsASet) {
    StoryDB& db = LoadEpisode();
    // These two objects are shared between the single items and the set, so the set's members land
    // under the same keys as when worn alone.
    auto ears = SubSlot("Ears");
    auto neck = SubSlot("Neck");
    auto earrings = Accessory(2, ears);
    auto necklace = Accessory(3, neck);
    db.accessoryAssets = {Accessory(0), Accessory(1), earrings, necklace,
                          Accessory(4, SubSlot("Set"), {earrings, necklace})};
    // Default ids are written as text in the catalogue; here item 1 is the only one.
    db.defaultAccesory = "1";
    Story& story = BindCurrentStory();

    struct Case {
        int id;
        int currentJewelry;                            // after adding
        std::vector<std::pair<std::string, int>> worn; // CurrentJewelryDic after adding
    };
    // For id 4 the item's own "Set" sub-slot never becomes a key: earrings go in as Ears 2 and the
    // necklace as Neck 3.
    const Case cases[] = {
        {1, 1, {}},                         // no sub-slot: worn on the hero
        {2, 0, {{"Ears", 2}}},              // its own sub-slot
        {4, 0, {{"Ears", 2}, {"Neck", 3}}}, // a set: each member in its sub-slot, not the set's own
        {9, 0, {}},                         // not in the catalogue: only offered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // What is worn is cleared for each case, but the offered lists are left to grow; the
        // checks after the loop rely on ids 2 and 4 being in the wardrobe list.
        Hero().currentJewelry = 0;
        // emplace() leaves an empty dictionary rather than a null one, so the dereferences below
        // are valid even when nothing is worn.
        Hero().CurrentJewelryDic.emplace();
        story.AddJewelry(c.id);
        EXPECT_TRUE(common::ListContains(Hero().avalibleJewelry, c.id));
        EXPECT_TRUE(common::ListContains(Record().WardrobeAvalibleJewelry, c.id));
        EXPECT_EQ(Hero().currentJewelry, c.currentJewelry);
        std::vector<std::pair<std::string, int>> worn(Hero().CurrentJewelryDic->begin(),
                                                      Hero().CurrentJewelryDic->end());
        EXPECT_EQ(worn, c.worn);
    }

    // Replaces what the loop offered, so the list is item 0, then default 1, then 2 and 3.
    Hero().avalibleJewelry = std::vector<int>{2, 3};
    EXPECT_EQ(Keys(story.GetJewelry()), (std::vector<std::string>{"acc0", "acc1", "acc2", "acc3"}))
        << "wearing nothing first, then the default, then those on offer";

    // Deleting takes the id out of both the hero's list and the wardrobe list; the loop had put 2
    // in both, so its absence is due to this call.
    story.DeletJewelry(2);
    EXPECT_EQ(Hero().avalibleJewelry, (std::vector<int>{3}));
    EXPECT_FALSE(common::ListContains(Record().WardrobeAvalibleJewelry, 2));
    EXPECT_TRUE(common::ListContains(Record().WardrobeAvalibleJewelry, 4));
}

// Follows one Story object through a change of story, a spell with no story, and a reload of its
// scene.
TEST_F(StoryTest, FollowsTheCurrentStoryAndANewSceneBindsAFreshObject) {
    LoadEpisode();
    Story& first = BindCurrentStory("QY_Cover", 0);
    // Recorded in QY's playthrough; the last part of the test reads this 1 back through a
    // different object.
    first.AddCloth(1);
    Story& again = BindCurrentStory("JV_Cover", 1);
    EXPECT_EQ(&again, &first) << "the same object, bound again";
    EXPECT_EQ(again.StoryKey(), "JV_Cover");
    EXPECT_EQ(again.GetCurrentClothID(), 0) << "the other story's playthrough";
    EXPECT_EQ(Player::PlayerData().lastStory, "JV_Cover");

    // Clears the current cover but leaves the service registered, so lookups go through it and
    // find nothing; ids then read as -1.
    Service<StoriesService>::Get()->CurrentCover.reset();
    EXPECT_EQ(Story::GetStoryData(), nullptr) << "no story current: nothing bound";
    EXPECT_EQ(again.GetCurrentClothID(), -1);
    again.AddCloth(3); // refused with a warning, nothing to change
    EXPECT_TRUE(log.Mentions("AddCloth: no story playthrough is bound"));

    // A story has to be current again before the scene loads, or the fresh object would have no
    // playthrough to read.
    BindCurrentStory("QY_Cover", 0);
    host.LoadScene("QY1");
    // The first call makes the object and the second must find it again.
    EXPECT_EQ(&Story::Instance(), &Story::Instance()) << "one object per scene";
    Story& fresh = Story::Instance();
    EXPECT_NE(&fresh, &first) << "the old object goes with its scene";
    host.Step(0.02);
    EXPECT_EQ(Story::instance.Get(), &fresh);
    // The outfit lives in the player record, not in the Story object, so it outlasts the old
    // scene. The refused AddCloth(3) left no trace.
    EXPECT_EQ(fresh.GetCurrentClothID(), 1);
    EXPECT_EQ(Story::GetStoryDB(), host.Find<StoryDB>());
}

// Story must find its record by key at the time of use. The three parts cover a record whose
// container has grown, one that was replaced, and one that is not there.
TEST_F(StoryTest, NeverHoldsOnToARecordThatMovedOrWasReplaced) {
    LoadEpisode();
    Story& story = BindCurrentStory();
    story.AddCloth(1);

    // Many more story records: the container of story records grows and moves its entries.
    for (int i = 0; i < 64; ++i) Player::GetOrCreatePurchasedItems("Other_" + std::to_string(i));
    // A pointer kept from before the loop would now refer to the old place of the record, and this
    // write would be lost to Hero().
    story.AddHair(3);
    EXPECT_EQ(Hero().currentHair, 3) << "written into the record as it is now";
    EXPECT_EQ(Hero().currentCloth, 1);
    EXPECT_EQ(story.GetCurrentClothID(), 1);

    // A new record is adopted (as after a log out): the story reads and writes that one.
    auto adopted = std::make_shared<PlayerData>();
    PurchasedItems record;
    // Fills `Slots`, so it has to run before the line below that reaches for the first slot.
    StoryConfigurator::GiveDefaultSlot(record);
    record.ID = "QY_Cover";
    record.Slots->front().Data->currentCloth = 0;
    adopted->Stories->emplace("QY_Cover", std::move(record));
    // Setting the loaded data alone changes nothing for readers; SetPlayerData() is what makes
    // Player take it up.
    DBProcessor::LoadedPlayerData = adopted;
    Player::Instance().SetPlayerData();
    EXPECT_EQ(story.GetCurrentClothID(), 0);
    story.AddCloth(1);
    // Read through `adopted` itself rather than through Player, which proves the write reached
    // this very object.
    EXPECT_EQ(adopted->Stories->at("QY_Cover").Slots->front().Data->currentCloth, 1);

    // A record without this story gets one made on the next use.
    DBProcessor::LoadedPlayerData = std::make_shared<PlayerData>();
    Player::Instance().SetPlayerData();
    // A story is still current here, so the lookup makes the record instead of returning null.
    EXPECT_NE(Story::GetStoryData(), nullptr);
    EXPECT_EQ(Player::PlayerData().Stories->count("QY_Cover"), 1u);
}

// A save point is a block name plus a command's item id. LoadStory looks up both, hides the start
// screen, shows the saved view and runs the block from that command on.
TEST_F(StoryTest, LoadStoryResumesTheSavedBlockAtTheSavedCommandsItemId) {
    LoadEpisode();
    host.FindByName("Flowchart")->Destroy();    // the episode's own story gives way to this test's
    host.FindByName("EnergyRefill")->Destroy(); // and its refill, whose start line would be logged mid-case
    auto& flowchart = host.CreateObject("Flowchart").Add<Quillon::Flowchart>();
    std::vector<std::string> journal;
    flowchart.AddBlock("Intro");
    Quillon::Block& chapter = flowchart.AddBlock("Chapter");
    // Each command writes its name to `journal` when it runs, so the journal shows where the block
    // was entered and in what order it went on.
    for (const char* name : {"A", "B", "C"}) chapter.AddCommand<TraceCommand>(journal, name);
    const int idOfB = chapter.CommandAt(1)->itemId;
    // B sits at position 1. If its id were 1 too, a lookup by position would pass unnoticed.
    ASSERT_NE(idOfB, 1) << "item ids differ from positions";
    engine::Object& start = host.CreateObject("GAME_START");
    engine::Object& cameraObject = host.CreateObject("Main Camera");
    cameraObject.SetTag(engine::SceneCamera::MainTag);
    auto& camera = cameraObject.Add<engine::SceneCamera>();
    // The saved view is named by its path, parent and child, which gives "Views.Kitchen" for this
    // object.
    auto& kitchen = host.CreateObject("Kitchen", &host.CreateObject("Views")).Add<Quillon::View>();
    // Differs from the size 5 the camera is given before each case, so the final size tells
    // whether the view was shown.
    kitchen.viewSize = 7;
    BindCurrentStory();

    struct Case {
        const char* name;
        std::optional<std::string> block;
        int command;
        std::vector<std::string> runs;
        bool resumes; // the start screen is hidden and the saved view shown
        const char* logged;
    };
    // Id 99 matches no command, so the block still resumes but from A, with a warning. A missing
    // block is different: nothing runs and the start screen stays.
    const Case cases[] = {
        {"no save point", std::nullopt, idOfB, {}, false, nullptr},
        {"an empty block name is no save point", "", idOfB, {}, false, nullptr},
        {"the saved command by item id", "Chapter", idOfB, {"B", "C"}, true, nullptr},
        {"a saved command that is gone starts at the first",
         "Chapter",
         99,
         {"A", "B", "C"},
         true,
         "no command with item id"},
        {"a block the flowchart lacks", "Epilogue", 0, {}, false, "The save point Epilogue cannot be resumed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        camera.SetOrthographicSize(5);
        log.Clear();
        // A case that resumes hides the start screen, so it is shown again before the next one.
        start.Activate(true);
        Hero().savedBlock = c.block;
        Hero().savedCommand = c.command;
        // Set in all cases, including those without a usable save point: a valid view alone must
        // not move the camera.
        Hero().viewID = "Views.Kitchen";
        Story::Instance().LoadStory();
        // Time for the commands to run and for the camera's fade to end.
        for (int i = 0; i < 10; ++i) host.Step(0.02);
        EXPECT_EQ(journal, c.runs);
        EXPECT_EQ(start.IsActive(), !c.resumes);
        EXPECT_FLOAT_EQ(camera.orthographicSize, c.resumes ? 7.0f : 5.0f) << "the camera fades to the saved view";
        if (c.logged) EXPECT_TRUE(log.Mentions(c.logged));
        else
            for (const auto& line : log.Lines()) // the save point's own lines only
                EXPECT_TRUE(line.text.starts_with("Saving users/") || line.text.starts_with("Saved users/"))
                    << line.text;
    }
}

} // namespace
