/*
 * Keeps one story object bound to the current story's record, and reads and changes the hero's
 * look through it. Instance() makes that object or binds it again when the current story's name
 * has changed, so callers should ask for it each time instead of keeping a reference. The record
 * is looked up by storyKey_ at each use, while the catalogue is cached in a handle. Wardrobe
 * changes go both to the selected playthrough and to the record that holds it. LoadStory() resumes
 * the saved block in the scene's flowchart.
 */
#include "story/assets/current/Story.h"

#include <algorithm>

#include "common/Nullable.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "flowchart/Flowchart.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/current/StoriesService.h"

using engine::Log;

// ---- access ----

Story& Story::Instance() {
    Story* current = instance.Get();
    // A story object whose scene is going counts as gone: the next scene binds a fresh one.
    if (current && !current->IsDestroying() && !current->GetObject().IsDestroying()) {
        // Comparing names finds a story change without any notice from the service. With no
        // current story both names are empty, so an unbound object is not bound again at each
        // call.
        if (StoriesService::CurrentName() != current->storyKey_) current->Bind();
        return *current;
    }
    engine::Object& object = engine::Host::Current().CreateObject("Story");
    return object.Add<Story>(); // wakes and binds itself
}

StoryData* Story::GetStoryData() {
    // Tested first because Instance() may have to create an object, which needs a host.
    if (!engine::Host::TryCurrent()) return nullptr;
    return Instance().HeroData();
}

SerializedVariable::List* Story::RunningVariables() {
    StoryData* data = GetStoryData();
    return data ? &data->variables() : nullptr;
}

// The pointer leads into the playthrough itself, so changes made through it change the save data.
CharacterData::List* Story::RunningCharacters() {
    StoryData* data = GetStoryData();
    return data ? &data->characterDatas : nullptr;
}

::StoryDB* Story::GetStoryDB() {
    // Reads the instance handle directly instead of calling Instance(), so asking for the
    // catalogue does not create a story object.
    if (Story* current = instance.Get())
        if (::StoryDB* cached = current->storyDB.Get()) return cached;
    auto* host = engine::Host::TryCurrent();
    return host ? host->Find<::StoryDB>() : nullptr;
}

// Null only while the object is unbound. The wardrobe methods rely on this: once HeroDataFor() has
// returned data, they use the result without a test.
PurchasedItems* Story::purchaseItem() const {
    if (storyKey_.empty()) return nullptr;
    return &Player::GetOrCreatePurchasedItems(storyKey_);
}

// Gives the ID stored in the record, which is neither storyKey_ nor the cover's numeric id. An
// unbound object and a record without an ID both give an empty string.
std::string Story::storyID() const {
    PurchasedItems* record = purchaseItem();
    return record ? record->ID.value_or(std::string()) : std::string();
}

StoryData* Story::HeroData() const {
    PurchasedItems* record = purchaseItem();
    return record ? record->Story() : nullptr;
}

// For operations that change the look, where a missing playthrough means a lost change; the
// getters use HeroData() and stay silent.
StoryData* Story::HeroDataFor(const char* operation) const {
    StoryData* data = HeroData();
    if (!data) Log::Warning(Log::Format("{0}: no story playthrough is bound", operation));
    return data;
}

::StoryDB* Story::Catalogue(bool refind) {
    // The cached catalogue serves single lookups. With refind set the scene is searched in any
    // case and the handle replaced, even by an empty one when nothing is found.
    if (!refind)
        if (::StoryDB* cached = storyDB.Get()) return cached;
    auto* found = engine::Host::Current().Find<::StoryDB>();
    storyDB = found ? found->GetHandle<::StoryDB>() : engine::Handle<::StoryDB>();
    return found;
}

std::shared_ptr<engine::AudioClip> Story::GetCurrentMusic(const std::string& name) {
    ::StoryDB* db = Catalogue(false);
    return db ? db->GetMusic(name) : nullptr;
}

std::shared_ptr<engine::AudioClip> Story::GetCurrentSound(const std::string& name) {
    ::StoryDB* db = Catalogue(false);
    return db ? db->GetSound(name) : nullptr;
}

// ---- item lists ----

StoryDB::List Story::GetAssets(EBodySlot slot) {
    ::StoryDB* db = Catalogue(true);
    if (!db) return {};
    StoryDB::List result = db->GetDefaultAssets(slot);
    // The offered items follow the defaults in the order of the save data. With 3 and 9 on offer
    // and 9 not in the catalogue, item 3 is added and 9 only logged.
    for (int id : GetListBySlot(slot)) {
        if (auto item = db->GetAsset(id, slot)) result.push_back(item);
        else
            Log::Warning(
                Log::Format("Item {0} of slot {1} is on offer but not in the catalogue", id, static_cast<int>(slot)));
    }
    return result;
}

// Returns a copy, in which a list that was never made and an empty one look the same.
std::vector<int> Story::GetListBySlot(EBodySlot slot) const {
    StoryData* data = HeroData();
    if (!data) return {};
    const std::optional<std::vector<int>>* list = nullptr;
    switch (slot) {
    case EBodySlot::CLOTH:
        list = &data->avalibleCloth;
        break;
    case EBodySlot::HAIR:
        list = &data->avalibleHair;
        break;
    case EBodySlot::ACCESSORY:
        list = &data->avalibleJewelry;
        break;
    // Body types end up here too; GetRaces() takes them straight from the catalogue.
    default:
        return {};
    }
    return list->value_or(std::vector<int>());
}

StoryDB::List Story::GetRaces() {
    ::StoryDB* db = Catalogue(true);
    return db ? db->typeAssets : StoryDB::List();
}

StoryDB::List Story::GetJewelry() {
    StoryDB::List result;
    ::StoryDB* db = Catalogue(true);
    if (!db) return result;
    // Accessory 0 leads the list, ahead of the defaults and the offered items, and is left out
    // when the catalogue does not have it.
    if (auto none = db->GetAsset(0, EBodySlot::ACCESSORY)) result.push_back(none);
    for (auto& item : GetAssets(EBodySlot::ACCESSORY)) result.push_back(std::move(item));
    return result;
}

// ---- current look ----

namespace {
// The member pointer selects which id of the save data is read, so the four getters below share
// the same null handling.
std::shared_ptr<StoryAsset> CurrentItem(::StoryDB* db, StoryData* data, int StoryData::*member, EBodySlot slot) {
    if (!db || !data) return nullptr;
    return db->GetAsset(data->*member, slot);
}
} // namespace

std::shared_ptr<StoryAsset> Story::GetCurrentCloth() {
    return CurrentItem(Catalogue(false), HeroData(), &StoryData::currentCloth, EBodySlot::CLOTH);
}

std::shared_ptr<StoryAsset> Story::GetCurrentHair() {
    return CurrentItem(Catalogue(false), HeroData(), &StoryData::currentHair, EBodySlot::HAIR);
}

std::shared_ptr<StoryAsset> Story::GetCurrentRace() {
    return CurrentItem(Catalogue(false), HeroData(), &StoryData::currentRace, EBodySlot::TYPE);
}

std::shared_ptr<StoryAsset> Story::GetCurrentJewelry() {
    return CurrentItem(Catalogue(false), HeroData(), &StoryData::currentJewelry, EBodySlot::ACCESSORY);
}

// -1 stands for no playthrough here and in the next two getters; 0 cannot, because it is looked up
// as an item id elsewhere.
int Story::GetCurrentClothID() const {
    StoryData* data = HeroData();
    return data ? data->currentCloth : -1;
}

int Story::GetCurrentHairID() const {
    StoryData* data = HeroData();
    return data ? data->currentHair : -1;
}

int Story::GetCurrentJewelryID() const {
    StoryData* data = HeroData();
    return data ? data->currentJewelry : -1;
}

// ---- wardrobe changes ----

void Story::AddCloth(int id) {
    StoryData* data = HeroDataFor("AddCloth");
    if (!data) return;
    // The id is added to the playthrough's list and to the record's wardrobe list, then put on at
    // once. AddHair() and AddType() follow the same steps.
    common::AddUnique(data->avalibleCloth, id);
    common::AddUnique(purchaseItem()->WardrobeAvalibleCloth, id);
    data->currentCloth = id;
}

void Story::AddHair(int id) {
    StoryData* data = HeroDataFor("AddHair");
    if (!data) return;
    common::AddUnique(data->avalibleHair, id);
    common::AddUnique(purchaseItem()->WardrobeAvalibleHair, id);
    data->currentHair = id;
}

void Story::AddType(int id) {
    StoryData* data = HeroDataFor("AddType");
    if (!data) return;
    common::AddUnique(data->avalibleType, id);
    common::AddUnique(purchaseItem()->WardrobeAvalibleType, id);
    // The body type's id is kept in currentRace, the field the hero's drawer reads for its
    // portrait and atlas.
    data->currentRace = id;
}

void Story::AddJewelry(int id) {
    StoryData* data = HeroDataFor("AddJewelry");
    if (!data) return;
    // Both lists are written before the catalogue is asked, so an id it does not know still goes
    // on offer, while what the hero wears stays as it was.
    common::AddUnique(data->avalibleJewelry, id);
    common::AddUnique(purchaseItem()->WardrobeAvalibleJewelry, id);
    ::StoryDB* db = Catalogue(false);
    auto item = db ? db->GetAsset(id, EBodySlot::ACCESSORY) : nullptr;
    if (!item) return;
    // An accessory without a sub-slot goes into the single currentJewelry field and leaves the
    // sub-slots alone.
    if (!item->SlotSO) {
        data->currentJewelry = id;
        return;
    }
    if (!data->CurrentJewelryDic) data->CurrentJewelryDic.emplace();
    auto& worn = *data->CurrentJewelryDic;
    // A single item takes its sub-slot and replaces what was there: item 14 of sub-slot 2 gives
    // worn[2] = 14, and other sub-slots keep theirs.
    if (item->GroupSkins.empty()) {
        worn[item->SlotSO->ID] = item->id;
        return;
    }
    // A set is worn member by member; the set's own sub-slot is not written.
    for (const auto& member : item->GroupSkins) {
        if (!member || !member->SlotSO) {
            Log::Warning(Log::Format("A member of accessory set {0} has no sub-slot; skipped", item->assetID));
            continue;
        }
        // A set of item 21 for sub-slot 1 and item 22 for sub-slot 3 gives worn[1] = 21 and
        // worn[3] = 22. The set's own id is kept only in the lists above.
        worn[member->SlotSO->ID] = member->id;
    }
}

// Takes the item off both offer lists. currentJewelry and the sub-slots are not touched here, so
// this does not change what is worn.
void Story::DeletJewelry(int id) {
    StoryData* data = HeroDataFor("DeletJewelry");
    if (!data) return;
    if (data->avalibleJewelry) std::erase(*data->avalibleJewelry, id);
    auto& wardrobe = purchaseItem()->WardrobeAvalibleJewelry;
    if (wardrobe) std::erase(*wardrobe, id);
}

// ---- save point ----

void Story::LoadStory() {
    StoryData* data = HeroData();
    // An empty block name is no save point either: there is no block to resume.
    if (!data || !data->savedBlock || data->savedBlock->empty()) return;
    // The save point is copied out first, so the steps below keep working with these values even
    // if showing the view changes the save data.
    const std::string block = *data->savedBlock;
    const int command = data->savedCommand;
    const std::string view = data->viewID.value_or(std::string());
    auto& host = engine::Host::Current();
    engine::Object* object = host.FindByName("Flowchart");
    auto* flowchart = object ? object->Get<Quillon::Flowchart>() : nullptr;
    Quillon::Block* target = flowchart ? flowchart->FindBlock(block) : nullptr;
    // Checked before anything is hidden, so a scene that cannot resume keeps its start screen.
    if (!target) {
        Log::Warning(
            Log::Format("The save point {0} cannot be resumed: the scene's flowchart has no such block", block));
        return;
    }
    if (engine::Object* start = host.FindByName("GAME_START")) start->Activate(false);
    // The view is shown before the block resumes, so the block's commands run on top of it. The
    // hook may be unbound, and the name is empty when no view was saved.
    if (ShowSavedView) ShowSavedView(view);
    // By item id, as the episode resume does: a saved command that no longer exists starts the block
    // at its first command, with a warning.
    flowchart->ResumeBlock(target, command, {});
}

// ---- lifecycle ----

void Story::OnWake() {
    // Taken before binding, so that a call to Instance() during Bind() finds this object instead
    // of making a second one.
    instance.Take(*this);
    Bind();
}

void Story::Bind() {
    ::StoryDB* db = engine::Host::Current().Find<::StoryDB>();
    storyDB = db ? db->GetHandle<::StoryDB>() : engine::Handle<::StoryDB>();
    // Cleared before the story is looked up, so that returning early leaves the object unbound and
    // purchaseItem() gives null instead of the previous story's record.
    storyKey_.clear();
    const auto cover = StoriesService::Current();
    if (!cover) {
        Log::Warning("No current story: the story object is not bound to a record");
        return;
    }
    storyKey_ = cover->name;
    Player::GetOrCreatePurchasedItems(storyKey_); // made now, with the scene's slot configuration
    // The story is noted as the player's last one only in a scene that has a catalogue; binding
    // elsewhere leaves that entry alone.
    if (db) {
        Player& owner = Player::Instance();
        player = owner.GetHandle<Player>();
        owner.LastStory(storyKey_);
    }
}

void Story::OnDestroyed() { instance.Release(*this); }

// No fields are listed, because Bind() sets the object's state from the current story.
void RegisterCurrentStory(engine::ComponentRegistry& registry) { registry.Register<Story>("Story"); }
