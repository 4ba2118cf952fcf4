#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/UiImage.h"
#include "story/assets/catalogue/SlotSO.h"
#include "story/assets/catalogue/StoryAsset.h"

// The accessory sub-slot layers of a portrait or a look preview: one image per sub-slot, made from a
// template image on first use and kept in the sub-slot's drawing order. Showing an accessory
// cross-fades its sub-slot from the old picture to the new one.
class AccessoryItems : public engine::Component {
public:
    std::map<std::string, engine::Handle<engine::UiImage>> _slots; // by sub-slot ID
    std::shared_ptr<const engine::Sprite> _nullSprite;             // the picture of an empty sub-slot
    engine::Handle<engine::UiImage> _imageRef;                     // the template of a sub-slot image
    engine::Handle<engine::Object> _container;                     // the parent of the sub-slot images
    std::vector<engine::Handle<engine::UiImage>> _copyImages;      // cross-fade copies still alive

    const std::shared_ptr<const engine::Sprite>& NullSprite() const { return _nullSprite; }

    // The image of a sub-slot, made on first use; null for no sub-slot or without a template.
    engine::UiImage* GetSlot(const std::shared_ptr<SlotSO>& slotSO);
    // The image already made for the sub-slot `id`; null when there is none.
    engine::UiImage* GetSlot(const std::string& id) const;

    // Empties every sub-slot and fades out the cross-fade copies.
    void ClearAll();
    // Empties the sub-slots of one accessory (or of each member of its set) and fades out the copies.
    void Clear(const std::shared_ptr<StoryAsset>& clothAsset);
    // Shows one accessory (or each member of its set) in its sub-slot with a cross-fade.
    void UpdateSkin(const std::shared_ptr<StoryAsset>& clothAsset);

protected:
    void OnWake() override;
    void OnDisabled() override;

private:
    void Anim(engine::UiImage& image);
    std::size_t PlaceOf(const engine::Object& container, int order) const;
    void FadeOutCopies();
    static const std::vector<std::shared_ptr<StoryAsset>>& Members(const std::shared_ptr<StoryAsset>& asset,
                                                                   std::vector<std::shared_ptr<StoryAsset>>& single);
};
