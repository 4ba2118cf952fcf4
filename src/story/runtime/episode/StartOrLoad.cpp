/*
 * Brings an episode scene from opened to playing. OnEnter only launches the Starting routine,
 * which waits for the wardrobe and the prices in turn and then calls SaveLoad. SaveLoad puts the
 * saved state back first and only then chooses between a fresh start and a resume, so the first
 * block to run sees restored variables. A failed load ends the routine through Fail without
 * continuing the command. The content keys gathered on the way stay with the command until
 * OnDestroyed.
 */
#include "story/runtime/episode/StartOrLoad.h"

#include <algorithm>
#include <exception>

#include "common/Text.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/display/SceneCamera.h"
#include "flowchart/Flowchart.h"
#include "player/records/CharacterData.h"
#include "player/records/LastSeriesData.h"
#include "player/records/SerializedVariable.h"
#include "player/records/StoryData.h"
#include "player/startup/StartupSeams.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/ICharacterDrawer.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/Story.h"
#include "story/assets/prices/LoadingStoryDB.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/BackgroungManager.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/EpisodeOverlay.h"
#include "story/runtime/views/View.h"

using engine::Log;

namespace Quillon {
namespace {

// Joined to the cover's scene prefix: "Abc" gives the label "Abc_Shared_Cloth". Without a cover
// the label is the bare suffix.
constexpr const char* kSharedSuffix = "_Shared_Cloth";

// Adds the loaded items of one slot behind those already in the list, which keep their places.
// Null items are dropped; duplicates are not looked for.
void AppendSorted(StoryDB::List& into, const StoryDB::List& loaded, EBodySlot slot) {
    StoryDB::List group;
    for (const auto& item : loaded)
        if (item && item->slot == slot) group.push_back(item);
    // Sorting by id makes the order independent of the order of loading; the stable sort keeps
    // items with equal ids as they were loaded.
    std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    into.insert(into.end(), group.begin(), group.end());
}

// Gives the first child of the overlay's object, or null when there is no overlay or it has no
// children, so callers must test it.
engine::Object* OverlayContent() {
    EpisodeOverlay* overlay = EpisodeOverlay::current.Get();
    if (!overlay) overlay = engine::Host::Current().Find<EpisodeOverlay>();
    if (!overlay || overlay->OverlayObject().ChildCount() == 0) return nullptr;
    return &overlay->OverlayObject().Child(0);
}

// A saved temporary look: "none" takes the item off, an empty reference leaves the scene's look.
template <class ByName, class ByPicture>
void RestoreLook(const std::optional<std::string>& ref, ByName byName, ByPicture byPicture) {
    // An unset reference and an empty one both end here. Otherwise "none" passes a default Picture
    // to byPicture, and a text such as "hat" goes to byName as it is.
    if (!ref || ref->empty()) return;
    if (*ref == "none") byPicture(ICharacterDrawer::Picture{});
    else byName(*ref);
}

} // namespace

void StartOrLoad::OnEnter() {
    // Zero means the routine did not start. Nothing else would then continue this command, so it
    // is done here; otherwise SaveLoad continues it later.
    if (StartRoutine(Starting()) == 0) {
        Log::Error(GetLocationIdentifier() + ": the flowchart is not active; the episode cannot start");
        Continue();
    }
}

// Neither continues the command nor stops its caller: Starting has to return by itself after each
// call.
void StartOrLoad::Fail(const std::string& reason) {
    Log::Error("The episode cannot start: " + reason);
    StartupSeams::ShowPreventiveWorkToMenu();
}

engine::Routine StartOrLoad::Starting() {
    auto& host = engine::Host::Current();
    const auto cover = StoriesService::Current();
    const std::string label = (cover ? cover->ScenePrefix : std::string()) + kSharedSuffix;
    Log::Info("Content to: " + label);
    auto load = engine::ContentDelivery::Shared().LoadAssetsByLabel<StoryAsset>(label);
    co_await engine::Until([load] { return load.IsDone(); });
    // Done covers failure and cancelling as well as success, so the outcome is tested before
    // Result is read.
    if (!load.IsCompleted()) {
        Fail(load.IsFaulted() ? load.Error().message : "the shared wardrobe load was cancelled");
        co_return;
    }

    // Looked up after the wait, so no pointer to the catalogue is held while the routine is
    // suspended.
    StoryDB* db = host.Find<StoryDB>();
    if (!db) {
        Fail("the scene has no asset catalogue");
        co_return;
    }
    const auto& loaded = load.Result();
    // Each slot has its own list in the catalogue; an item of a slot not named here joins none.
    AppendSorted(db->clothAssets, loaded, EBodySlot::CLOTH);
    AppendSorted(db->accessoryAssets, loaded, EBodySlot::ACCESSORY);
    AppendSorted(db->hairAssets, loaded, EBodySlot::HAIR);
    AppendSorted(db->typeAssets, loaded, EBodySlot::TYPE);
    // Kept so that OnDestroyed can release these keys.
    _op = engine::ContentDelivery::Shared().KeysOfLabel(label);

    // Prices are optional for a scene: without the component the step is skipped, but a read that
    // was begun must succeed.
    if (LoadingStoryDB* prices = host.Find<LoadingStoryDB>()) {
        auto read = prices->GetForCloud();
        co_await engine::Until([read] { return read.IsDone(); });
        if (!read.IsCompleted()) {
            Fail(read.IsFaulted() ? read.Error().message : "the price read was cancelled");
            co_return;
        }
    }

    // The dialogs are prepared before SaveLoad, because that may run a block at once.
    SayDialog::CleatDialogs();
    for (SayDialog* dialog : host.FindAll<SayDialog>(true)) dialog->Init();
    SaveLoad();
}

void StartOrLoad::SaveLoad() {
    Flowchart* flowchart = GetFlowchart();
    Log::Info("Find UI Overlay");
    engine::Object* overlayContent = OverlayContent();
    Story& story = Story::Instance();
    Log::Info("set current story ID");
    const std::string storyID = story.storyID();
    if (StoreDeviceKey) StoreDeviceKey(CurrentStoryIDKey, storyID);
    else Log::Debug(std::string(CurrentStoryIDKey) + " = " + storyID);
    Log::Info("Get story data");
    StoryData* data = story.HeroData();
    // Gives a record without a variable list an empty one, so code after this finds a list.
    if (data && !data->VariablesForSaving()) {
        Log::Info("story var is null");
        data->variables(std::vector<SerializedVariable>{});
    }

    if (data && flowchart) {
        // An exception from the variables also skips the characters. It is logged, and the episode
        // still starts or resumes with what was restored so far.
        try {
            RestoreVariables();
            RestoreCharacters();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }

    Log::Info("Process saved block");
    data = Story::GetStoryData(); // the record may have been looked up afresh meanwhile
    const std::string savedBlock = data && data->savedBlock ? *data->savedBlock : std::string();
    // A non-null result implies that both the flowchart and the record exist; the resume path
    // below relies on this and uses them unchecked.
    Block* saved = flowchart && !savedBlock.empty() ? flowchart->FindBlock(savedBlock) : nullptr;
    Block* own = ParentBlock();

    if (!saved) {
        if (!savedBlock.empty())
            Log::Warning("The saved block " + savedBlock + " is not in the flowchart; the episode starts over");
        // They name what the previous episode showed last; a resume of this one must not bring it back.
        if (data) {
            data->BackgroundID = std::string();
            data->viewID = std::string();
        }
        // Taken after the restore and the clearing above but before any block runs, so the
        // snapshot shows the state a restart of the episode returns to.
        SaveSeriesData();
        if (engine::Object* start = startObject.Get()) {
            if (overlayContent) overlayContent->Activate(false);
            start->Activate(true);
        } else {
            if (overlayContent) overlayContent->Activate(true);
            Block* first = flowchart ? flowchart->FindBlock(StartBlock) : nullptr;
            // When the start block is the one running this command, nothing is executed: the
            // Continue below carries it on.
            if (!first) Fail("the start block " + StartBlock + " is not in the flowchart");
            else if (first != own) flowchart->ExecuteBlock(first, 0);
        }
        Continue();
        return;
    }

    Log::Info("Saved block" + savedBlock);
    const int savedCommand = data->savedCommand;
    if (auto* holder = BackgroungManager::instance.Get(); holder && data->BackgroundID && !data->BackgroundID->empty())
        holder->SetBackgroung(*data->BackgroundID);
    if (data->viewID && !data->viewID->empty()) ShowSavedView(*data->viewID);
    if (overlayContent) overlayContent->Activate(true);

    // A save point in the block that is running this command goes on in this block: starting it
    // again would be refused, and would run this command once more.
    if (saved == own) {
        // The save holds an item id, not a position, so it is looked up first. With this command
        // at index 0, a saved command at index 4 continues at 4; index 0 or a negative one goes on
        // with the next command instead.
        const int at = own->FindCommandIndexByItemId(savedCommand);
        if (at < 0 || at <= CommandIndex()) {
            Log::Warning(Log::Format("The saved command {0} is not after the episode start in {1}; the block goes on",
                                     savedCommand, savedBlock));
            Continue();
        } else {
            Continue(at);
        }
        return;
    }
    // The saved block is resumed first, then this command ends so that its own block can go on.
    flowchart->ResumeBlock(saved, savedCommand);
    Continue();
}

void StartOrLoad::RestoreVariables() {
    Flowchart* flowchart = GetFlowchart();
    StoryData* data = Story::GetStoryData();
    Log::Info("Processing variables");
    // A copy, so the loop does not depend on the record while the flowchart's variables are set.
    const auto saved = data->VariablesForSaving().value_or(std::vector<SerializedVariable>{});
    for (const SerializedVariable& v : saved) {
        const std::string name = v.name.value_or(std::string());
        const std::string value = v.value.value_or(std::string());
        const std::string type = v.type.value_or(std::string());
        Log::Info("var: " + name + " : " + value + " - " + type);
        // Each entry on its own: one value that does not read leaves the others to be restored.
        if (type == "Quillon.IntegerVariable") {
            const auto number = common::ParseInt(value);
            if (!number) {
                Log::Error(Log::Format("The saved value \"{1}\" of {0} is not an integer; it is skipped", name, value));
                continue;
            }
            flowchart->SetIntegerVariable(name, *number);
            Log::Info(name + " : " + value + " - " + type);
        } else if (type == "StringVariable" || type == "Quillon.StringVariable") {
            flowchart->SetStringVariable(name, value);
        } else if (type == "Quillon.BooleanVariable") {
            const auto flag = common::ParseBool(value);
            if (!flag) {
                Log::Error(
                    Log::Format("The saved value \"{1}\" of {0} is not True or False; it is skipped", name, value));
                continue;
            }
            flowchart->SetBooleanVariable(name, *flag);
        } else {
            // An unknown type is only logged; the flowchart keeps its own value for that name.
            Log::Info("error at " + name);
        }
    }
}

void StartOrLoad::RestoreCharacters() {
    Log::Info("processing characters");
    StoryData* data = Story::GetStoryData();
    const auto records = data->characterDatas.value_or(std::vector<CharacterData>{});
    const auto characters = engine::Host::Current().FindAll<Character>();
    for (const CharacterData& record : records) {
        const std::string id = record.id.value_or(std::string());
        // Matched by the scene object's name, not by the name shown to the player, which a save
        // can change.
        auto found = std::find_if(characters.begin(), characters.end(),
                                  [&](Character* c) { return c->GetObject().Name() == id; });
        if (found == characters.end()) {
            Log::Info("Saved character is not in the scene: " + record.characterName.value_or(id));
            continue;
        }
        Character& character = **found;
        // The portrait is overwritten even with an empty text, while an empty saved name leaves
        // the scene's name alone.
        character.PortraitBinded = record.Portrait.value_or(std::string());
        if (record.characterName && !record.characterName->empty()) {
            Log::Info("WUT");
            character.nameText = *record.characterName;
            Log::Info(id + " name: " + character.nameText);
        }
        ICharacterDrawer* drawer = character.CharacterDrawer();
        // Name and portrait are already back by now; only the looks need a drawer.
        if (!drawer) continue;
        const bool draw = record.drawElements != 0;
        drawer->SetDrawElements(draw, CharacterElementsIndex::BackLayer);
        // Any number other than FrontLayer's counts as BackLayer, so a stray saved value never
        // becomes an enum value. The back layer gets the flag in every case, the front layer only
        // when the record names it.
        const auto index = record.characterElementsIndex == static_cast<int>(CharacterElementsIndex::FrontLayer)
                               ? CharacterElementsIndex::FrontLayer
                               : CharacterElementsIndex::BackLayer;
        drawer->SetDrawElements(draw, index);
        RestoreLook(
            record.tempClothRef, [&](const std::string& n) { drawer->SetTempCloth(n); },
            [&](const ICharacterDrawer::Picture& p) { drawer->SetTempCloth(p); });
        RestoreLook(
            record.tempHairRef, [&](const std::string& n) { drawer->SetTempHair(n); },
            [&](const ICharacterDrawer::Picture& p) { drawer->SetTempHair(p); });
        RestoreLook(
            record.tempAccessoryRef, [&](const std::string& n) { drawer->SetTempAcessory(n); },
            [&](const ICharacterDrawer::Picture& p) { drawer->SetTempAcessory(p); });
    }
}

// Views are saved as "parent.child". A view that is not in the scene (its parent or its child gone)
// leaves the camera where the scene put it; the episode resumes either way.
void StartOrLoad::ShowSavedView(const std::string& viewID) {
    // Splits at the first dot: "Park.Gate" gives parent "Park" and child "Gate", and "A.B.C" gives
    // "A" and "B.C". Without a dot the whole text is the parent and the child name is empty.
    const auto dot = viewID.find('.');
    const std::string parentName = viewID.substr(0, dot);
    const std::string childName = dot == std::string::npos ? std::string() : viewID.substr(dot + 1);
    engine::Object* parent = engine::Host::Current().FindByName(parentName);
    if (!parent) return;
    engine::Object* child = parent->FindChild(childName);
    View* view = child ? child->Get<View>() : nullptr;
    if (!view) {
        Log::Warning("The saved view " + viewID + " is not in the scene; the camera stays");
        return;
    }
    auto* camera = engine::SceneCamera::Main();
    auto* cameras = CameraManager::Instance();
    if (camera && cameras)
        cameras->FadeToView(*camera, *view, SavedViewFade, true, {}, engine::Ease::InOutQuad, engine::Ease::InOutQuad,
                            engine::Ease::InOutQuad, engine::Ease::InOutQuad);
    // Set even when there was no camera to move, so the active view matches the save.
    ZEP::ZEPAnimator::activeView = view->GetHandle<View>();
}

void StartOrLoad::SaveSeriesData() {
    StoryData* data = Story::GetStoryData();
    if (!data) return;
    // The snapshot is optional in the record and must exist before TakeFrom can fill it; an
    // earlier one is reused.
    if (!data->lastSeriesData) data->lastSeriesData.emplace();
    data->lastSeriesData->TakeFrom(*data);
}

void StartOrLoad::OnDestroyed() {
    if (_op.empty() && _content.empty()) return;
    auto& content = engine::ContentDelivery::Shared();
    for (const auto& key : _op) content.Release(key);
    for (const auto& key : _content) content.Release(key);
    // Emptied after the release, so a second call would find nothing to release again.
    _op.clear();
    _content.clear();
}

} // namespace Quillon
