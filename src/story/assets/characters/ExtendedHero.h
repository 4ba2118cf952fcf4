#pragma once
#include "common/Event.h"
#include "common/Global.h"
#include "engine/Handle.h"
#include "story/assets/characters/ExtendedCharacter.h"

class StoryDB;
class StoryData;

// The hero's drawer: outfit, hairstyle, accessories and body come from the current story's look
// (the selected save slot and the episode catalogue), temporary looks override them, and the face
// comes from the body type's emotion atlas.
class ExtendedHero : public ExtendedCharacter {
public:
    engine::Handle<StoryDB> storyDB; // the episode catalogue, found when the drawer wakes
    bool IsNPC = false;              // a secondary character drawn with the hero's body-type atlases

    CharacterElements GetCharacterElements(const Picture& portrait, const std::string& emotion) override;
    using ExtendedCharacter::GetCharacterElements;
    Picture GetEmotion(const std::string& emotion) override;
    void Redraw(bool) override;

    // Raised with true after the look panel's submit: the hero's portrait drawers redraw.
    static inline common::Global<Event<bool>> OnCharacterRedraw;

    // Appends an emotion atlas (the character generator adds one per body type).
    void AddAtlas(const AtlasRef& added);

protected:
    void OnWake() override;
    void OnDestroyed() override;

    // The catalogue, found again when the one found at wake is gone (or none was loaded then).
    StoryDB* Catalogue();
    // The selected save slot's body type (0 without a current story).
    static int CurrentRace();
    // The catalogue's accessories of the hero's sub-slots (entries below 0 add nothing).
    void AddSubSlotAccessories(CharacterElements& ce);

private:
    Subscription redraw_;
};
