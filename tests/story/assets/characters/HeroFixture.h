/*
 * Builds a wardrobe catalogue in memory and a hero object to test against it. The base class binds
 * the current story first, so the constructor here can fill the catalogue and then write the worn
 * ids straight into the bound playthrough. ShowDialog hangs a say dialog on a fresh portrait and
 * publishes dialog and speaker through SayDialog's static handles.
 */
#pragma once
#include <memory>
#include <string>

#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/PortraitFixture.h"
#include "story/runtime/say/SayDialog.h"

inline std::shared_ptr<StoryAsset> Item(EBodySlot slot, int id, const std::string& picture) {
    auto a = std::make_shared<StoryAsset>();
    a->slot = slot;
    a->id = id;
    a->assetID = picture;
    a->sprite = Picture(picture);
    return a;
}

inline std::shared_ptr<engine::SpriteAtlas> Faces(const std::string& name, std::vector<std::string> faces) {
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    atlas->name = name;
    for (const auto& f : faces) atlas->sprites.push_back(Picture(f));
    return atlas;
}

// The hero of an episode: a catalogue with three body types (2 derives from 1), two outfits, two
// hairstyles and three accessories, a playthrough wearing outfit 1, hairstyle 0 and accessory 2, and
// the hero's character object with drawer D.
template <class D>
class HeroTest : public PortraitTest {
protected:
    HeroTest() : db(host.CreateObject("DB").template Add<StoryDB>()) {
        db.typeAssets = {Item(EBodySlot::TYPE, 0, "type0"), Item(EBodySlot::TYPE, 1, "type1"),
                         Item(EBodySlot::TYPE, 2, "type2")};
        // Both lists and parent share one object: item 2 points at the very element at index 1.
        db.typeAssets[2]->Parent = db.typeAssets[1];
        db.clothAssets = {Item(EBodySlot::CLOTH, 0, "jeans"), Item(EBodySlot::CLOTH, 1, "gown")};
        db.hairAssets = {Item(EBodySlot::HAIR, 0, "bob"), Item(EBodySlot::HAIR, 1, "curls")};
        db.accessoryAssets = {Item(EBodySlot::ACCESSORY, 0, "hat"), Item(EBodySlot::ACCESSORY, 1, "bag"),
                              Item(EBodySlot::ACCESSORY, 2, "ring")};
        // `data` refers to the bound playthrough itself, so whoever asks Story::GetStoryData()
        // sees these ids: the gown, the bob and the ring.
        data.currentCloth = 1;
        data.currentHair = 0;
        data.currentJewelry = 2;
        auto& object = host.CreateObject("Hero");
        character = &object.template Add<Quillon::Character>();
        drawer = &object.template Add<D>();
    }

    // Makes a say dialog with a portrait active, with `speaker` speaking.
    CharacterDialogElements& ShowDialog(Quillon::Character* speaker) {
        auto& portrait = MakePortrait("Dialog");
        auto& dialog = portrait.GetObject().template Add<Quillon::SayDialog>();
        dialog.dialogElements = portrait.template GetHandle<CharacterDialogElements>();
        Quillon::SayDialog::ActiveSayDialog = dialog.template GetHandle<Quillon::SayDialog>();
        // The handle is static and outlives a call, so a null speaker has to overwrite it with an
        // empty handle; otherwise the previous speaker would still count as speaking.
        Quillon::SayDialog::speakingCharacter =
            speaker ? speaker->template GetHandle<Quillon::Character>() : engine::Handle<Quillon::Character>();
        return portrait;
    }

    StoryDB& db;
    // Borrowed from the "Hero" object in `host`, which owns both components.
    Quillon::Character* character = nullptr;
    D* drawer = nullptr;
};
