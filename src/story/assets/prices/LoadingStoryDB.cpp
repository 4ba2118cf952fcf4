/*
 * Moves prices between a story's database node and the catalogue items of the loaded scene. A read
 * goes from the database through PriceNodeRead::From into a table, whose prices are then copied
 * onto items matched by id. The authoring write runs the other way: it reads first, adds the items
 * the table lacks and writes the result back. Both share the loader's held table, so a reply is
 * stored there before SetToBase or GetOfBase runs. Replies arrive later on the main queue, so
 * callbacks hold handles and check them before touching a component.
 */
#include "story/assets/prices/LoadingStoryDB.h"

#include <memory>

#include "engine/Host.h"
#include "engine/Log.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/prices/PriceDatabase.h"

using engine::Log;

namespace {

constexpr const char* kAuthoredPricesStay = "the authored prices stay";

// The priced catalogue lists beside the table's lists, in the order prices are applied and gathered.
// CHOUSE items have their own list here, unlike the slot switch, which sends CHOUSE to the unusable
// items; UNUSABLE entries are never applied.
template <class Table, class Visit>
void ForEachPricedList(::StoryDB& db, Table& table, Visit visit) {
    visit(EBodySlot::CLOTH, db.clothAssets, table.CLOTH);
    visit(EBodySlot::TYPE, db.typeAssets, table.TYPE);
    visit(EBodySlot::HAIR, db.hairAssets, table.HAIR);
    visit(EBodySlot::ACCESSORY, db.accessoryAssets, table.ACCESSORY);
    visit(EBodySlot::ROOM, db.roomAssets, table.ROOM);
    visit(EBodySlot::CHARACTER, db.characterAssets, table.CHARACTER);
    visit(EBodySlot::CHOUSE, db.ChouseAssets, table.CHOUSE);
}

// Empty while no story is current, which lets callers keep the storyID they already hold. The cast
// does not check the number; one that names no story shows up later, when NodePath returns an
// empty path.
std::optional<EStoryName> CurrentStoryID() {
    const auto cover = StoriesService::Current();
    if (!cover) return std::nullopt;
    return static_cast<EStoryName>(cover->StoryID);
}

} // namespace

std::string LoadingStoryDB::NodePath(EStoryName story) {
    const std::string name = ToName(story);
    return name.empty() ? std::string() : "stories/" + name + "/";
}

::StoryDB* LoadingStoryDB::Catalogue() {
    ::StoryDB* db = StoryDB.Get();
    if (!db) Log::Warning("The price loader has no catalogue to price");
    return db;
}

engine::Task<bool> LoadingStoryDB::GetForCloud() {
    auto& host = engine::Host::Current();
    ::StoryDB* db = host.Find<::StoryDB>();
    StoryDB = db ? db->GetHandle<::StoryDB>() : engine::Handle<::StoryDB>();
    if (const auto current = CurrentStoryID()) storyID = *current;
    const std::string path = NodePath(storyID);
    const auto database = PriceDatabase();
    if (path.empty() || !database) {
        Log::Warning(Log::Format("No price node can be read for story {0}; {1}", static_cast<int>(storyID),
                                 kAuthoredPricesStay));
        return engine::Task<bool>::FromResult(false);
    }
    // The read can outlast the scene, so the callback holds a handle instead of this and gets null
    // from it once the loader is gone.
    auto self = GetHandle<LoadingStoryDB>();
    return database->Read(path).Then(host.MainQueue(), [self, path](const engine::Task<services::Snapshot>& read) {
        const auto node = PriceNodeRead::From(read, path, kAuthoredPricesStay);
        LoadingStoryDB* loader = self.Get();
        if (!loader) return false; // the scene went while the read was out
        if (node.outcome == PriceNodeRead::Outcome::Missing) Log::Error("not snapshot.Exists");
        if (node.outcome != PriceNodeRead::Outcome::Read) return false;
        loader->StoryAssets = node.table;
        loader->SetToBase();
        return true;
    });
}

void LoadingStoryDB::SetToBase() {
    ::StoryDB* db = Catalogue();
    if (!db) return;
    ForEachPricedList(*db, StoryAssets, [](EBodySlot, StoryDB::List& items, const std::vector<Asset>& entries) {
        // Entries are applied in table order, so a later one overwrites an earlier: with entries
        // (id 5, price 30) and (id 5, price -4), item 5 goes to 30 and then to 0. The break means
        // that when two items in a list share an id, only the first is priced.
        for (const Asset& entry : entries)
            for (const auto& item : items)
                if (item && item->id == entry.id) {
                    item->price = std::max(0, entry.price);
                    break;
                }
    });
}

::StoryAssets& LoadingStoryDB::GetOfBase() {
    Log::Error("GetOfBase");
    ::StoryDB* db = Catalogue();
    if (!db) return StoryAssets;
    ForEachPricedList(*db, StoryAssets, [](EBodySlot slot, StoryDB::List& items, std::vector<Asset>& entries) {
        for (const auto& item : items) {
            if (!item) continue;
            // The test also sees entries added earlier in this loop, so a second item with the
            // same id adds nothing. With entries for ids 1 and 2 and items 2, 3, 3, one entry is
            // appended, for id 3.
            const bool priced =
                std::any_of(entries.begin(), entries.end(), [&](const Asset& e) { return e.id == item->id; });
            if (priced) continue;
            // The translator is optional and may find nothing. CHARACTER and CHOUSE items then
            // take their asset ID as the label; items of the other lists get an empty one.
            const auto translation = ::StoryDB::Translate ? ::StoryDB::Translate(item->assetID) : std::nullopt;
            std::string description;
            if (translation) description = *translation;
            else if (slot == EBodySlot::CHARACTER || slot == EBodySlot::CHOUSE) description = item->assetID;
            entries.push_back(Asset{description, item->id, item->price});
        }
    });
    return StoryAssets;
}

engine::Task<void> LoadingStoryDB::SetForCloud(const AuthoringToken&) {
    const std::string path = NodePath(storyID);
    const auto database = PriceDatabase();
    if (path.empty())
        return engine::Task<void>::FromError(Log::Format("Story {0} has no price node", static_cast<int>(storyID)));
    if (!database) return engine::Task<void>::FromError("No database to write the price node to");
    // The outcome depends on a second asynchronous step, the write, so the caller gets a separate
    // task. Every path through the callbacks has to settle it with a result or an error, or the
    // caller would wait forever.
    auto done = std::make_shared<engine::TaskSource<void>>();
    auto self = GetHandle<LoadingStoryDB>();
    auto& host = engine::Host::Current();
    database->Read(path).Then(
        host.MainQueue(), [self, path, database, done](const engine::Task<services::Snapshot>& read) {
            const auto node = PriceNodeRead::From(read, path, "nothing is written");
            LoadingStoryDB* loader = self.Get();
            if (node.outcome == PriceNodeRead::Outcome::Failed || !loader) {
                done->SetError(Log::Format("The price node {0} was not written", path));
                return;
            }
            // A missing node is no failure here: the held table stays as the base and GetOfBase
            // adds the catalogue's items to it, so a story's first node can be created this way.
            if (node.outcome == PriceNodeRead::Outcome::Read) loader->StoryAssets = node.table;
            const common::Json table = loader->GetOfBase();
            database->Write(path, table)
                .Then(engine::Host::Current().MainQueue(), [path, done](const engine::Task<void>& write) {
                    if (write.IsCompleted()) {
                        done->SetResult();
                        return;
                    }
                    Log::Error(Log::Format("Writing the price node {0} failed: {1}", path, write.Error().message));
                    done->SetError(write.Error().message, write.Error().code);
                });
        });
    return done->GetTask();
}

// Works on the catalogue passed in and that catalogue's own table, not on a loader's, and builds
// the path from the story number where NodePath uses the name.
engine::Task<bool> LoadingStoryDB::UpdateAssets(::StoryDB& db) {
    const auto cover = StoriesService::Current();
    const auto database = PriceDatabase();
    if (!cover || !database) {
        Log::Warning("No current story or database: the catalogue's prices are not read");
        return engine::Task<bool>::FromResult(false);
    }
    const std::string path = "stories/" + std::to_string(cover->StoryID) + "/";
    auto self = db.GetHandle<::StoryDB>();
    return database->Read(path).Then(engine::Host::Current().MainQueue(),
                                     [self, path](const engine::Task<services::Snapshot>& read) {
                                         const auto node = PriceNodeRead::From(read, path, "the prices stay");
                                         ::StoryDB* catalogue = self.Get();
                                         if (!catalogue || node.outcome != PriceNodeRead::Outcome::Read) return false;
                                         catalogue->StoryAssets = node.table;
                                         catalogue->SetAccet();
                                         return true;
                                     });
}

void LoadingStoryDB::OnStart() {
    // Without a current story, storyID keeps the value it was loaded with.
    if (const auto current = CurrentStoryID()) storyID = *current;
}

void RegisterLoadingStoryDB(engine::ComponentRegistry& registry) {
    registry.Register<LoadingStoryDB>("LoadingStoryDB")
        .Field("storyID", &LoadingStoryDB::storyID)
        .Ref("StoryDB", &LoadingStoryDB::StoryDB);
}
