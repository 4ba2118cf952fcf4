/*
 * Builds the layers of the hero's portrait from the played story's save data and the episode
 * catalogue. For outfit, hair and accessory a temporary picture wins over the catalogue's current
 * one; the face is looked up by emotion name, first by body type. The catalogue is reached through
 * Catalogue(), because the handle taken at wake can be empty or go stale when scenes change.
 * GetCharacterElements() remembers the emotion, and Redraw() uses it to build the same portrait
 * again after a look change.
 */
#include "story/assets/characters/ExtendedHero.h"

#include <algorithm>
#include <cctype>

#include "engine/Host.h"
#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/PlayedStory.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"

using engine::Log;

namespace {

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a holds.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can give for
               // non-ASCII bytes, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void ExtendedHero::OnWake() {
    if (auto* host = engine::Host::TryCurrent())
        if (auto* db = host->Find<StoryDB>(true)) storyDB = db->GetHandle<StoryDB>();
    // The callback holds a handle instead of this, so an event that arrives when the drawer is
    // gone does nothing.
    const auto self = GetHandle<ExtendedHero>();
    redraw_ = OnCharacterRedraw.Connect([self](bool on) {
        if (auto* hero = self.Get()) hero->Redraw(on);
    });
}

void ExtendedHero::OnDestroyed() {
    // The hero leaves the drawer registry alone (unlike the plain drawers).
    redraw_.Reset();
}

StoryDB* ExtendedHero::Catalogue() {
    if (auto* db = storyDB.Get()) return db;
    if (auto* host = engine::Host::TryCurrent())
        if (auto* db = host->Find<StoryDB>(true)) {
            storyDB = db->GetHandle<StoryDB>();
            return db;
        }
    return nullptr;
}

int ExtendedHero::CurrentRace() {
    const StoryData* data = PlayedStory::HeroData();
    return data ? data->currentRace : 0;
}

void ExtendedHero::AddAtlas(const AtlasRef& added) { atlas.push_back(added); }

void ExtendedHero::AddSubSlotAccessories(CharacterElements& ce) {
    const StoryData* data = PlayedStory::HeroData();
    StoryDB* db = Catalogue();
    if (!data || !data->CurrentJewelryDic || !db) return;
    for (const auto& [slot, id] : *data->CurrentJewelryDic) {
        if (id < 0) continue;
        // An id the catalogue does not have adds no layer. With {1: 4, 2: -1} only item 4 is
        // looked up.
        if (auto item = db->GetAsset(id, EBodySlot::ACCESSORY)) ce.JewerlyAssets.push_back(item);
    }
}

CharacterElements ExtendedHero::GetCharacterElements(const Picture&, const std::string& emotion) {
    activeEmotion = emotion;
    StoryDB* db = Catalogue();
    const auto* character = GetCharacter();

    Picture cloth = temporaryClothSprite ? temporaryClothSprite : (db ? db->GetCurrentClothSprite() : nullptr);
    Picture hair = temporaryHairSprite ? temporaryHairSprite : (db ? db->GetCurrentHairSprite() : nullptr);

    Picture body;
    // The character's own portraits win over the catalogue's body. With three atlases and body
    // type 2 the body is portraits[2]; with one atlas or none it is the first portrait. A body
    // type past the portraits is logged and leaves the body empty, without falling back to the
    // catalogue.
    if (character && !character->portraits.empty()) {
        // A story with several body types holds one atlas and one portrait per body-type id.
        body = atlas.size() >= 2 ? PickAt(character->portraits, CurrentRace(), "body-type portrait")
                                 : character->portraits.front();
    } else if (db) {
        body = db->GetCurrentRaceSprite();
    }

    Picture jewelry = temporaryAcessorySprite ? temporaryAcessorySprite : (db ? db->GetJewelrySprite() : nullptr);
    Picture face = emotion.empty() ? nullptr : GetEmotion(emotion);

    CharacterElements ce(cloth, hair, jewelry, characterElements, drawCharacterElements, characterElementsIndex, face,
                         body, nullptr);
    AddSubSlotAccessories(ce);
    ce.IsMirrorX = character && character->IsMirrorX;
    return ce;
}

ExtendedHero::Picture ExtendedHero::GetEmotion(const std::string& emotion) {
    const int race = CurrentRace();
    StoryDB* db = Catalogue();
    const auto type = db ? db->GetAsset(race, EBodySlot::TYPE) : nullptr;
    auto faceIn = [&](int position) -> Picture {
        const auto faces = PickAt(atlas, position, "emotion atlas");
        return faces ? faces->GetSprite(emotion) : nullptr;
    };
    // Without a catalogue entry for the type, its id serves directly as the atlas position.
    if (!type) return faceIn(race);

    // A secondary character uses the parent type's atlas: type 5 with parent 1 reads atlas 1.
    if (IsNPC) return faceIn((type->Parent ? type->Parent : type)->id);

    // A type with its own atlas is settled here; a miss does not go on to the drawer's shared
    // atlases.
    if (type->Altas) {
        if (auto face = type->Altas->GetSprite(emotion)) return face;
        Log::Error("Not found emotion " + emotion);
        // Atlases may hand out copies named "<name>(Clone)"; either form matches, ignoring case.
        for (const auto& sprite : type->Altas->GetSprites())
            if (EqualsIgnoringCase(sprite->name, emotion + "(Clone)") || EqualsIgnoringCase(sprite->name, emotion))
                return sprite;
        return nullptr;
    }

    if (atlas.empty()) {
        for (const auto& face : emotions)
            if (face && face->name == emotion) return face;
        return nullptr;
    }
    // The range is tested before faceIn() so that a variant type is not logged as an error. With
    // three atlases, type 7 with parent 2 reads atlas 2.
    if (type->id >= 0 && static_cast<std::size_t>(type->id) < atlas.size()) return faceIn(type->id);
    return faceIn(type->Parent ? type->Parent->id : race);
}

void ExtendedHero::Redraw(bool) {
    auto* portrait = PortraitOnShow(false);
    if (!portrait) return;
    HideCharacterElements();
    portrait->Draw(GetCharacterElements(nullptr, activeEmotion));
}
