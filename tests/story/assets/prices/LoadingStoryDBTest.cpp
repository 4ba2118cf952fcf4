/*
 * Tests how prices from the cloud reach the items of a story's catalogue. LoadingStoryDB reads the
 * node of the current story, checks it as a whole and then sets prices by item id; whatever goes
 * wrong, the authored prices stay. Most tests write a node to a scripted database, run the read
 * and compare a full snapshot of prices. The others cover the maintenance write, which merges node
 * and catalogue and needs an authoring token, and the older read, which finds its node by story
 * number.
 */
#include "story/assets/prices/LoadingStoryDB.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "services/database/EmbeddedDatabase.h"
#include "support/CurrentStory.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScriptedDatabase.h"
#include "support/TempFolder.h"

namespace {

using services::Json;

std::shared_ptr<StoryAsset> Item(EBodySlot slot, int id, int price, std::string key = "") {
    auto a = std::make_shared<StoryAsset>();
    a->slot = slot;
    a->id = id;
    a->price = price;
    // Without a key one is built from the slot's number and the id: an outfit with id 0 becomes
    // "item1_0", the key that the translation test looks for.
    a->assetID = key.empty() ? "item" + std::to_string(static_cast<int>(slot)) + "_" + std::to_string(id) : key;
    return a;
}

// Every priced list and the unusable items: ids 0, 1, 2 in each, authored price 10 * (id + 1).
StoryDB::List Items(EBodySlot slot) { return {Item(slot, 0, 10), Item(slot, 1, 20), Item(slot, 2, 30)}; }

// Ties a list's name in the price node to its slot and its place in the catalogue, so one loop can
// cover them all.
struct PricedList {
    const char* member;
    EBodySlot slot;
    StoryDB::List StoryDB::*list;
};
// The unusable items are left out on purpose of the loops: they have prices, but a node never
// changes them.
const PricedList kPricedLists[] = {
    {"CLOTH", EBodySlot::CLOTH, &StoryDB::clothAssets},
    {"HAIR", EBodySlot::HAIR, &StoryDB::hairAssets},
    {"ACCESSORY", EBodySlot::ACCESSORY, &StoryDB::accessoryAssets},
    {"ROOM", EBodySlot::ROOM, &StoryDB::roomAssets},
    {"CHARACTER", EBodySlot::CHARACTER, &StoryDB::characterAssets},
    {"TYPE", EBodySlot::TYPE, &StoryDB::typeAssets},
    {"CHOUSE", EBodySlot::CHOUSE, &StoryDB::ChouseAssets},
};

Json Entry(int id, int price, const char* description = "") {
    return Json{{"description", description}, {"id", id}, {"price", price}};
}

class LoadingStoryDBTest : public EngineTest {
protected:
    LoadingStoryDBTest()
        : db(host.CreateObject("StoryDB").Add<StoryDB>()), loader(host.CreateObject("Loader").Add<LoadingStoryDB>()) {
        for (const auto& l : kPricedLists) db.*l.list = Items(l.slot);
        db.unusableAssets = Items(EBodySlot::UNUSABLE);
        // Database and story must both be in place before the step below starts the loader.
        Service<services::Database>::Set(cloud);
        BindCurrentStory("QY_Cover", 0);
        host.Step(0.02); // the loader starts: its story is the current one
    }

    // Prices of every list, by member name ("UNUSABLE" for the unusable items), in list order.
    std::map<std::string, std::vector<int>> Prices() {
        std::map<std::string, std::vector<int>> prices;
        for (const auto& l : kPricedLists)
            for (const auto& item : db.*l.list) prices[l.member].push_back(item->price);
        for (const auto& item : db.unusableAssets) prices["UNUSABLE"].push_back(item->price);
        return prices;
    }
    // The expected snapshot when nothing was applied; tests overwrite just the lists they expect
    // to differ.
    std::map<std::string, std::vector<int>> Authored() {
        std::map<std::string, std::vector<int>> prices;
        for (const auto& l : kPricedLists) prices[l.member] = {10, 20, 30};
        prices["UNUSABLE"] = {10, 20, 30};
        return prices;
    }
    // Runs the read at episode start to its end.
    bool ReadAtEpisodeStart() {
        auto task = loader.GetForCloud();
        // A scripted answer arrives within a few frames; the limit keeps a read that never
        // completes from hanging the test.
        for (int i = 0; i < 3 && !task.IsDone(); ++i) host.Step(0.02);
        EXPECT_TRUE(task.IsCompleted()) << "the read never faults: the episode always goes on";
        // True only when prices were taken from the node; a refused or missing node completes with
        // false.
        return task.IsCompleted() && task.Result();
    }

    LogCapture log;
    std::shared_ptr<services::ScriptedDatabase> cloud = std::make_shared<services::ScriptedDatabase>();
    // Both components belong to objects in `host`. They are declared after `cloud`, which is thus
    // already made when they are added.
    StoryDB& db;
    LoadingStoryDB& loader;
};

TEST_F(LoadingStoryDBTest, CloudPricesAreAppliedByIdToEveryPricedList) {
    struct Case {
        const char* name;
        Json node;
        std::map<std::string, std::vector<int>> changes; // lists whose prices differ from the authored ones
    };
    Json everyList = Json::object();
    for (const auto& l : kPricedLists) everyList[l.member] = Json::array({Entry(1, 5)});
    // Entry(1, 5) touches only the item with id 1, so each list goes from 10, 20, 30 to 10, 5, 30.
    std::map<std::string, std::vector<int>> everyChange;
    for (const auto& l : kPricedLists) everyChange[l.member] = {10, 5, 30};

    // Two rules meet in these rows: a price below zero is raised to 0, so -50 gives 0, and entries
    // are applied in order, so the second price for id 0, 2, is the one that remains.
    const Case cases[] = {
        {"one outfit", {{"CLOTH", {Entry(2, 40)}}}, {{"CLOTH", {10, 20, 40}}}},
        {"every priced list, CHOUSE on its own list", everyList, everyChange},
        {"missing and null members read as empty",
         {{"HAIR", {Entry(0, 0)}}, {"ROOM", nullptr}},
         {{"HAIR", {0, 20, 30}}}},
        {"a negative price reads as free", {{"TYPE", {Entry(1, -50)}}}, {{"TYPE", {10, 0, 30}}}},
        {"ids no item has change nothing", {{"CLOTH", {Entry(7, 1), Entry(-1, 1)}}}, {}},
        {"UNUSABLE is never applied", {{"UNUSABLE", {Entry(0, 99), Entry(1, 99)}}}, {}},
        {"of two entries for one id the later wins",
         {{"ACCESSORY", {Entry(0, 1), Entry(0, 2)}}},
         {{"ACCESSORY", {2, 20, 30}}}},
        {"an empty node", Json::object(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items are made anew because the read writes into them; otherwise prices from one case
        // would show in the next.
        for (const auto& l : kPricedLists) db.*l.list = Items(l.slot);
        db.unusableAssets = Items(EBodySlot::UNUSABLE);
        cloud->Write("stories/QY", c.node);
        EXPECT_TRUE(ReadAtEpisodeStart());
        auto expected = Authored();
        for (const auto& [member, prices] : c.changes) expected[member] = prices;
        EXPECT_EQ(Prices(), expected);
    }
    // Entry 0 is the write of the first case's node, so entry 1 is the first read.
    EXPECT_EQ(cloud->Journal()[1], "read stories/QY") << "the node is named after the story";
    // Nothing in this test sets the loader's catalogue; the loader found it by itself.
    EXPECT_EQ(loader.StoryDB.Get(), &db);
}

TEST_F(LoadingStoryDBTest, ItemsAppendedBeforeTheReadArePricedToo) {
    auto shared = Item(EBodySlot::CLOTH, 3, 25, "Shared_Coat");
    db.clothAssets.push_back(shared); // as the episode start appends the shared wardrobe
    cloud->Write("stories/QY", {{"CLOTH", {Entry(3, 60)}}});
    EXPECT_TRUE(ReadAtEpisodeStart());
    // The price is set on the item object itself, so it also shows through the pointer held here.
    EXPECT_EQ(shared->price, 60);
}

// The node is accepted or refused as a whole. In the row with a price as text, the first entry is
// valid and would set item 0 to 1, yet that item keeps its 10 because the second entry is bad.
TEST_F(LoadingStoryDBTest, FailedMissingAndMalformedNodesKeepTheAuthoredPrices) {
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* logged;
    };
    const Case cases[] = {
        {"no connection", [&] { cloud->FailPath("stories/QY", "offline", 4); },
         "Price node stories/QY/ could not be read (offline); the authored prices stay"},
        {"cancelled", [&] { cloud->CancelPath("stories/QY"); }, "could not be read"},
        {"no node", [] {}, "not snapshot.Exists"},
        {"not an object", [&] { cloud->Write("stories/QY", "cheap"); }, "price node: expected an object"},
        {"a list that is not an array",
         [&] {
             cloud->Write("stories/QY", {{"CLOTH", {{"id", 1}}}});
         },
         "price node.CLOTH: expected an array"},
        {"an entry that is not an object",
         [&] {
             cloud->Write("stories/QY", {{"HAIR", {5}}});
         },
         "price node.HAIR[0]: expected an object"},
        {"a price as text",
         [&] {
             cloud->Write("stories/QY", {{"CLOTH", {Entry(0, 1), {{"id", 1}, {"price", "40"}}}}});
         },
         "price node.CLOTH[1].price: expected an integer, got \"40\""},
        {"a fractional price",
         [&] {
             cloud->Write("stories/QY", {{"CLOTH", {{{"id", 1}, {"price", 2.5}}}}});
         },
         "price node.CLOTH[0].price: expected an integer, got 2.5"},
        {"a price past the integer range",
         [&] {
             // 1 shifted by 40 is 1,099,511,627,776, which does not fit a 32-bit integer; it is
             // refused rather than cut down.
             cloud->Write("stories/QY", {{"CLOTH", {{{"id", 1}, {"price", 1LL << 40}}}}});
         },
         "price node.CLOTH[0].price: expected an integer"},
        {"an entry without a price",
         [&] {
             cloud->Write("stories/QY", {{"ROOM", {{{"id", 1}}}}});
         },
         "price node.ROOM[0].price: missing"},
        {"an entry without an id",
         [&] {
             cloud->Write("stories/QY", {{"ROOM", {{{"price", 1}}}}});
         },
         "price node.ROOM[0].id: missing"},
        {"a description that is not text",
         [&] {
             cloud->Write("stories/QY", {{"TYPE", {{{"description", 3}, {"id", 1}, {"price", 1}}}}});
         },
         "price node.TYPE[0].description: expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults, node and log all carry over between cases. Removing the node is also what sets
        // up the "no node" row, whose script does nothing.
        cloud->ClearFaults();
        cloud->Remove("stories/QY");
        log.Clear();
        c.script();
        EXPECT_FALSE(ReadAtEpisodeStart());
        EXPECT_EQ(Prices(), Authored()) << "no price is taken from a node that is not wholly sound";
        EXPECT_TRUE(log.Mentions(c.logged));
        // The loader's own table stays empty too, so no half-read list is left for a later merge.
        EXPECT_TRUE(loader.StoryAssets.CLOTH.empty());
    }
}

TEST_F(LoadingStoryDBTest, TakesTheCurrentStoryWhenItsSceneStarts) {
    EXPECT_EQ(loader.storyID, EStoryName::QY);
    BindCurrentStory("WQ_Cover", 3);
    // Made after the other story was bound: a loader takes its story when it starts, on the step
    // below.
    auto& later = host.CreateObject("Later").Add<LoadingStoryDB>();
    host.Step(0.02);
    EXPECT_EQ(later.storyID, EStoryName::WQ);
    EXPECT_EQ(LoadingStoryDB::NodePath(EStoryName::WQ), "stories/WQ/");
    // A number outside the known stories gives an empty path, which callers take as nothing to
    // read.
    EXPECT_EQ(LoadingStoryDB::NodePath(static_cast<EStoryName>(9)), "");
}

TEST_F(LoadingStoryDBTest, NoReadWithoutAStoryNodeOrADatabaseAndNoHarmWhenTheSceneGoes) {
    BindCurrentStory("XX_Cover", 9); // a number that names no story
    EXPECT_FALSE(ReadAtEpisodeStart());
    Service<services::Database>::Set(nullptr);
    BindCurrentStory("WQ_Cover", 3);
    EXPECT_FALSE(ReadAtEpisodeStart());
    // Neither attempt reached the database: the first had no node to name, the second no database
    // to ask.
    EXPECT_EQ(cloud->Journal().size(), 0u);
    // The read takes the current story again before it looks for a database, so the id has moved
    // on from QY although the read failed.
    EXPECT_EQ(loader.storyID, EStoryName::WQ);

    // The loader goes with its scene while the read is out.
    Service<services::Database>::Set(cloud);
    cloud->Write("stories/WQ", {{"CLOTH", {Entry(0, 1)}}});
    // Holds the answer back, so the loader can be destroyed while its read is still waiting.
    cloud->HoldCompletions(true);
    auto task = loader.GetForCloud();
    loader.GetObject().Destroy();
    // Lets the destruction take effect before the answer is released.
    host.Step(0.02);
    cloud->ReleaseHeld();
    host.Step(0.02);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    // The waiting answer would have set this item to 1. The task ends with false and leaves the
    // catalogue alone, even though the catalogue itself still exists.
    EXPECT_EQ(db.clothAssets[0]->price, 10);
}

// GetOfBase merges the catalogue into the loader's price table: an id already in the table is kept
// as it is, and missing ids are appended in catalogue order.
TEST_F(LoadingStoryDBTest, GetOfBaseAddsWhatTheTableLacksAndKeepsWhatItHas) {
    StoryDB::Translate = [](const std::string& key) -> std::optional<std::string> {
        if (key == "item1_0") return "Red dress";
        return std::nullopt;
    };
    // Set by hand, since no read runs in this test.
    loader.StoryDB = db.GetHandle<StoryDB>();
    // The table starts with id 2 at 40 while the catalogue has 30. After the merge the order is 2,
    // 0, 1.
    loader.StoryAssets.CLOTH = {Asset{"kept", 2, 40}};
    const StoryAssets& table = loader.GetOfBase();
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "GetOfBase"));
    ASSERT_EQ(table.CLOTH.size(), 3u);
    EXPECT_EQ(table.CLOTH[0].price, 40) << "the cloud's price wins over the catalogue's";
    EXPECT_EQ(table.CLOTH[1].id, 0);
    EXPECT_EQ(table.CLOTH[1].description, "Red dress");
    EXPECT_EQ(table.CLOTH[2].description, "") << "no translation: an empty label";
    // An outfit without a translation gets an empty label, but characters and the CHOUSE list show
    // their key instead.
    EXPECT_EQ(table.CHARACTER[0].description, "item5_0") << "characters fall back to their key";
    EXPECT_EQ(table.CHOUSE[2].description, "item8_2");
    EXPECT_EQ(table.CHOUSE[2].price, 30);
    EXPECT_TRUE(table.UNUSABLE.empty()) << "unusable items are not gathered";
}

TEST_F(LoadingStoryDBTest, MaintenanceWriteNeedsAnAuthoringTokenAndFillsTheNode) {
    EXPECT_FALSE(AuthoringToken::For(host)) << "play never gets a token";
    host.SetEditingMode(true);
    // A token is handed out only in editing mode. Once held it can still be used after the mode is
    // switched off, as the write below does.
    const auto token = AuthoringToken::For(host);
    host.SetEditingMode(false);
    ASSERT_TRUE(token);

    TempFolder folder;
    // A real store in a temporary folder, so the result is read back from what was stored and not
    // from a script.
    auto embedded = std::make_shared<services::EmbeddedDatabase>(std::make_shared<services::Store>(folder.Path()));
    Service<services::Database>::Set(embedded);
    embedded->Write("stories/WQ", {{"CLOTH", {Entry(2, 40, "Coat")}}});
    // Catalogue and node now disagree about outfit 2, 25 against 40, which shows whose price is
    // written.
    db.clothAssets[2]->price = 25;
    // Takes the place of QY, which the loader took at its start; the write goes to the node of the
    // story named here.
    loader.storyID = EStoryName::WQ;
    loader.StoryDB = db.GetHandle<StoryDB>();
    auto write = loader.SetForCloud(*token);
    for (int i = 0; i < 4 && !write.IsDone(); ++i) host.Step(0.02);
    ASSERT_TRUE(write.IsCompleted()) << write.Error().message;

    auto stored = embedded->Read("stories/WQ").Result().Value();
    std::vector<std::string> members;
    for (const auto& [member, _] : stored.items()) members.push_back(member);
    EXPECT_EQ(members, (std::vector<std::string>{"UNUSABLE", "CLOTH", "HAIR", "ACCESSORY", "ROOM", "CHARACTER", "TYPE",
                                                 "CHOUSE"}))
        << "all eight lists, empty ones included";
    // The node's entry comes first, and ids 0 and 1 from the catalogue follow it, which makes
    // three.
    EXPECT_EQ(stored["CLOTH"][0], Entry(2, 40, "Coat")) << "the node's price is kept over the catalogue's 25";
    EXPECT_EQ(stored["CLOTH"].size(), 3u);
    // The node had no HAIR list, so this one comes wholly from the catalogue, in its order and
    // with an empty description.
    EXPECT_EQ(stored["HAIR"][1], Entry(1, 20));
    Service<services::Database>::Set(nullptr); // closes the store before its folder goes
}

// Writing back after a bad read would replace the node with catalogue prices, so the write must
// stop there. A node that is simply missing is no bad read: in the last row the write does go out.
TEST_F(LoadingStoryDBTest, MaintenanceWriteStopsOnABadReadAndReportsAFailedWrite) {
    host.SetEditingMode(true);
    const auto token = *AuthoringToken::For(host);
    host.SetEditingMode(false);
    loader.storyID = EStoryName::WQ;
    loader.StoryDB = db.GetHandle<StoryDB>();
    struct Case {
        const char* name;
        std::function<void()> script;
        bool writes;
    };
    const Case cases[] = {
        {"read fails", [&] { cloud->FailPath("stories/WQ", "offline"); }, false},
        {"node malformed",
         [&] {
             cloud->Write("stories/WQ", {{"CLOTH", "all free"}});
         },
         false},
        {"write fails", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud->ClearFaults();
        cloud->Remove("stories/WQ");
        c.script();
        // Marks the end of the setup in the journal, since the malformed row writes its node there
        // itself.
        const auto before = cloud->Journal().size();
        cloud->HoldCompletions(true); // the read is answered before the write is refused
        auto write = loader.SetForCloud(token);
        // Set only after SetForCloud has sent its read, so the fault meets the write that follows
        // and not the read.
        if (c.writes) cloud->FailPath("stories/WQ", "refused");
        cloud->HoldCompletions(false);
        cloud->ReleaseHeld();
        for (int i = 0; i < 4 && !write.IsDone(); ++i) host.Step(0.02);
        EXPECT_TRUE(write.IsFaulted()) << "a failure is reported, never taken for success";
        const auto journal = cloud->Journal();
        // Looks only at lines after the mark, and for those that begin with "write".
        const bool wrote = std::any_of(journal.begin() + static_cast<long>(before), journal.end(),
                                       [](const std::string& line) { return line.rfind("write", 0) == 0; });
        EXPECT_EQ(wrote, c.writes);
        EXPECT_TRUE(
            log.Mentions(c.writes ? "Writing the price node stories/WQ/ failed: refused" : "nothing is written"));
    }
}

// UpdateAssets is static and works on the catalogue it is given, with no loader involved. For a
// repeated id it keeps the first entry, where the read at episode start lets the later one win.
TEST_F(LoadingStoryDBTest, OlderReadUsesTheStoryNumberAndTheFirstEntryOfAnId) {
    BindCurrentStory("WQ_Cover", 3);
    cloud->Write("stories/3",
                 {{"CLOTH", {Entry(1, 7), Entry(1, 8)}}, {"UNUSABLE", {Entry(0, 1)}}, {"CHOUSE", {Entry(2, -3)}}});
    auto read = LoadingStoryDB::UpdateAssets(db);
    for (int i = 0; i < 3 && !read.IsDone(); ++i) host.Step(0.02);
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_TRUE(read.Result());
    EXPECT_EQ(cloud->Journal().back(), "read stories/3");
    auto expected = Authored();
    // Of the two entries for outfit 1, 7 is used and 8 ignored; below, -3 becomes 0. The unusable
    // item 0 keeps its 10 although the node names it.
    expected["CLOTH"] = {10, 7, 30};
    expected["CHOUSE"] = {10, 20, 0};
    EXPECT_EQ(Prices(), expected);

    cloud->Write("stories/3", {{"CLOTH", {{{"id", 0}, {"price", "free"}}}}});
    auto malformed = LoadingStoryDB::UpdateAssets(db);
    for (int i = 0; i < 3 && !malformed.IsDone(); ++i) host.Step(0.02);
    EXPECT_FALSE(malformed.Result());
    EXPECT_EQ(Prices(), expected) << "a malformed node changes nothing";
    // The two entries for id 1 from the good read are still in the catalogue's table, so the
    // malformed node replaced neither the prices nor the table.
    EXPECT_EQ(db.StoryAssets.CLOTH.size(), 2u);
}

} // namespace
