#pragma once
#include "common/Global.h"
#include "engine/SingleInstance.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "player/records/CharacterData.h"
#include "player/records/EBodySlot.h"
#include "player/records/SerializedVariable.h"
#include "story/assets/catalogue/StoryDB.h"

class Player;
class PurchasedItems;
class StoryData;

// The current-story object of a running episode: binds the scene to the player's record of the open
// story (the story the menu made current) and to the episode's catalogue. Almost every part of the
// story runtime reaches the hero's look and save point through it.
//
// It keeps the story's key, never a reference into the record: a story record moves when another
// one is made, and the whole record is replaced when a new one is adopted, so the record is looked up
// again on every use.
class Story : public engine::Component {
public:
    // ---- access ----
    static inline engine::SingleInstance<Story> instance;
    // Created with no handler; the debug panel listens. Nothing raises it.
    static inline common::Global<Event<const std::string&>> onSerialize;

    // The current-story object; when there is none (or it went with its scene) a new object named
    // "Story" is made with the component, which binds itself at once. When the menu has made another
    // story current since the object bound itself, it binds again to that one.
    static Story& Instance();
    // The hero's playthrough (the selected slot's StoryData) of the current-story object; null with no
    // host, no current story or no usable slot.
    static StoryData* GetStoryData();
    // The running playthrough's variables and characters, the lists the records' statics take; null
    // where GetStoryData is.
    static SerializedVariable::List* RunningVariables();
    static CharacterData::List* RunningCharacters();
    // The cached catalogue when it is alive, else the first catalogue of the loaded scenes (not
    // cached); null when no scene has one.
    static ::StoryDB* GetStoryDB();

    engine::Handle<Player> player;     // taken at wake in a scene with a catalogue
    engine::Handle<::StoryDB> storyDB; // cached; empty in a scene without one

    // The key of the bound story record (the story definition's name); empty while unbound.
    const std::string& StoryKey() const { return storyKey_; }
    // The open story's record, looked up afresh (made when the record in use has none). The pointer
    // is valid until the next story record is made or the record in use is replaced; null while
    // unbound.
    PurchasedItems* purchaseItem() const;
    // The ID of the bound record; empty while unbound.
    std::string storyID() const;
    // The hero's playthrough of this object's story; null while unbound or without a usable slot.
    StoryData* HeroData() const;

    std::shared_ptr<engine::AudioClip> GetCurrentMusic(const std::string& name);
    std::shared_ptr<engine::AudioClip> GetCurrentSound(const std::string& name);

    // ---- item lists (empty without a catalogue) ----
    // The slot's default items, then the catalogue item of each id on offer (GetListBySlot).
    StoryDB::List GetAssets(EBodySlot slot);
    // The ids on offer to the hero for CLOTH, HAIR and ACCESSORY; empty for any other slot. A copy:
    // changes go through the Add operations below.
    std::vector<int> GetListBySlot(EBodySlot slot) const;
    StoryDB::List GetClothes() { return GetAssets(EBodySlot::CLOTH); }
    StoryDB::List GetHaircuts() { return GetAssets(EBodySlot::HAIR); }
    StoryDB::List GetRaces();
    // The accessory with id 0 (wearing nothing) first, then GetAssets(ACCESSORY).
    StoryDB::List GetJewelry();

    // ---- current look (none without a playthrough, a catalogue or the item) ----
    std::shared_ptr<StoryAsset> GetCurrentCloth();
    std::shared_ptr<StoryAsset> GetCurrentHair();
    std::shared_ptr<StoryAsset> GetCurrentRace();
    std::shared_ptr<StoryAsset> GetCurrentJewelry();
    // The ids themselves; -1 while no playthrough is bound.
    int GetCurrentClothID() const;
    int GetCurrentHairID() const;
    int GetCurrentJewelryID() const;

    // ---- wardrobe changes (nothing here saves; callers save the whole record) ----
    void AddCloth(int id);
    void AddHair(int id);
    void AddType(int id);
    // Offers the accessory and wears it: on the hero (no sub-slot), in its sub-slot, or, for a set, each
    // member in its own sub-slot.
    void AddJewelry(int id);
    void DeletJewelry(int id);

    // ---- save point ----
    // Jumps to the hero's save point: hides "GAME_START", fades the camera to the saved view and runs
    // the saved block from the saved command's item id. Nothing happens without a save point.
    void LoadStory();
    // Fades the camera to the view a save point names, bound by the story's views; unbound, the
    // camera stays where the scene put it.
    static inline common::Hook<void(const std::string& savedView)> ShowSavedView;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    // Binds to the current story's record (made when absent) and, in a scene with a catalogue,
    // records it as the player's last story.
    void Bind();
    // The catalogue: found again and cached when `refind`, else the cached one while it is alive.
    ::StoryDB* Catalogue(bool refind);
    StoryData* HeroDataFor(const char* operation) const;

    std::string storyKey_;
};

void RegisterCurrentStory(engine::ComponentRegistry& registry);
