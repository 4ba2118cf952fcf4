/*
 * Supplies small asset builders and a base fixture for tests that draw on a say-dialog portrait.
 * Constructing the fixture makes a story current and takes hold of its playthrough; a test then
 * calls MakePortrait to get a wired object tree. ChildNames reads back what a drawer left in that
 * tree. Pictures carry the name they were made with, so results can be compared as text.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Host.h"
#include "engine/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/AccessoryItems.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/assets/current/Story.h"
#include "support/CurrentStory.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

inline std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

inline std::shared_ptr<SlotSO> SubSlot(const std::string& id, int order) {
    auto slot = std::make_shared<SlotSO>();
    slot->ID = id;
    slot->Order = order;
    return slot;
}

// The picture name doubles as the catalogue key, so one string identifies both the item and its
// sprite in a check.
inline std::shared_ptr<StoryAsset> Accessory(int id, std::shared_ptr<SlotSO> slot, const std::string& picture) {
    auto a = std::make_shared<StoryAsset>();
    a->slot = EBodySlot::ACCESSORY;
    a->id = id;
    a->assetID = picture;
    a->SlotSO = std::move(slot);
    a->sprite = Picture(picture);
    return a;
}

// A say-dialog portrait as scene content lays it out:
//   Portrait (rect, portrait, accessory sub-slots)
//     Elements, Race, Cloth, Hair, Accessories, Jewelry, Emotion
// with the sub-slot template as a separate inactive root. A story is current the way the menu makes
// it so; its playthrough is `data`.
class PortraitTest : public EngineTest {
protected:
    PortraitTest() : data(BoundPlaythrough()) {}

    // Binding has to come before the lookup, as there is no playthrough without a current story.
    // It is static because it runs while the members are still being initialised, and it throws on
    // null because the result is kept as a reference.
    static StoryData& BoundPlaythrough() {
        BindCurrentStory();
        StoryData* bound = Story::GetStoryData();
        if (!bound) throw std::logic_error("the bound story has no playthrough");
        return *bound;
    }

    engine::UiImage& Layer(engine::Object& parent, const std::string& name) {
        auto& node = host.CreateObject(name, &parent);
        node.Add<engine::UiRect>();
        return node.Add<engine::UiImage>();
    }

    CharacterDialogElements& MakePortrait(const std::string& name = "Portrait", bool withAccessories = true) {
        auto& root = host.CreateObject(name);
        root.Add<engine::UiRect>();
        auto& portrait = root.Add<CharacterDialogElements>();
        portrait.characterElements = host.CreateObject("Elements", &root).GetHandle();
        portrait.raceImage = Layer(root, "Race").GetHandle<engine::UiImage>();
        portrait.clothImage = Layer(root, "Cloth").GetHandle<engine::UiImage>();
        portrait.hairImage = Layer(root, "Hair").GetHandle<engine::UiImage>();
        // Created between Hair and Jewelry even when `withAccessories` is false, so the portrait
        // has the same children either way.
        auto& accessories = host.CreateObject("Accessories", &root);
        portrait.jewelryImage = Layer(root, "Jewelry").GetHandle<engine::UiImage>();
        portrait.emotionImage = Layer(root, "Emotion").GetHandle<engine::UiImage>();
        if (withAccessories) {
            auto& items = root.Add<AccessoryItems>();
            items._nullSprite = nullSprite;
            items._container = accessories.GetHandle();
            // The name is prefixed with the portrait's, which keeps the templates of two portraits
            // apart.
            auto& templ = host.CreateObject(name + "SlotTemplate");
            templ.Add<engine::UiRect>();
            items._imageRef = templ.Add<engine::UiImage>().GetHandle<engine::UiImage>();
            templ.Activate(false);
        }
        return portrait;
    }

    static std::vector<std::string> ChildNames(const engine::Object& parent) {
        std::vector<std::string> names;
        for (const auto& child : parent.Children())
            if (!child->IsDestroying()) names.push_back(child->Name());
        return names;
    }

    // Fixed at construction: binding another story later does not redirect this reference.
    StoryData& data;
    std::shared_ptr<engine::Sprite> nullSprite = Picture("empty");
    LogCapture log;
};
