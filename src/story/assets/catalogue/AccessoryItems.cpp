/*
 * Draws accessories as one image per sub-slot, found by sub-slot ID. UpdateSkin expands an asset
 * into its members, gets or makes each member's image, starts a cross-fade and then swaps the
 * sprite. Clearing keeps the images and gives them the empty picture, so they can be used again.
 * The cross-fade copies are tracked in _copyImages until a clear hands them over to fade out or
 * disabling destroys them.
 */
#include "story/assets/catalogue/AccessoryItems.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UiCrossFade.h"

using engine::UiImage;

void AccessoryItems::OnWake() { _slots.clear(); }

void AccessoryItems::OnDisabled() {
    // Copies are destroyed at once here instead of being faded out. Anim only adds to the list, so
    // a handle may outlive its copy, hence the test.
    for (const auto& copy : _copyImages)
        if (auto* c = copy.Get()) c->GetObject().Destroy();
    _copyImages.clear();
}

UiImage* AccessoryItems::GetSlot(const std::shared_ptr<SlotSO>& slotSO) {
    if (!slotSO) return nullptr;
    // An image already made is returned even if the template has gone since. If the image itself
    // was destroyed, its handle gives null, a new one is made and the old map entry is
    // overwritten.
    if (auto* made = GetSlot(slotSO->ID)) return made;
    UiImage* templ = _imageRef.Get();
    engine::Object* container = _container.Get();
    if (!templ || !container) {
        engine::Log::Warning("AccessoryItems on " + GetObject().Name() +
                             " has no sub-slot template or container; sub-slot " + slotSO->ID + " is not drawn");
        return nullptr;
    }
    // The copy is appended last and moved afterwards, because PlaceOf expects the new image to be
    // among the children already.
    UiImage* image = engine::UiCrossFade::Copy(*templ, *container, container->ChildCount());
    image->GetObject().SetName(slotSO->ID);
    image->GetObject().Activate(true);
    image->Enable(true);
    image->GetObject().SetSiblingIndex(PlaceOf(*container, slotSO->Order));
    _slots[slotSO->ID] = image->GetHandle<UiImage>();
    return image;
}

std::size_t AccessoryItems::PlaceOf(const engine::Object& container, int order) const {
    // `order` counts the container's own children (the new image included), so an Order past the end
    // puts it last. Cross-fade copies still fading and children on their way out are not counted:
    // counting them would move a new sub-slot in front of or behind the wrong neighbour for good.
    auto counted = [this](const engine::Object& child) {
        if (child.IsDestroying()) return false;
        for (const auto& copy : _copyImages)
            if (const auto* c = copy.Get(); c && &c->GetObject() == &child) return false;
        return true;
    };
    const auto& children = container.Children();
    int seen = 0;
    // With children A, c, B, new, where c is a fading copy, order 1 skips c and stops at B (index
    // 2), then steps back over c and returns 1, giving A, new, c, B. A negative order matches no
    // child and goes last as well.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!counted(*children[i])) continue;
        if (seen == order) {
            // In front of the copies lying just behind that neighbour, so they stay with it.
            while (i > 0 && !children[i - 1]->IsDestroying() && !counted(*children[i - 1])) --i;
            return i;
        }
        ++seen;
    }
    return children.size();
}

UiImage* AccessoryItems::GetSlot(const std::string& id) const {
    const auto it = _slots.find(id);
    return it == _slots.end() ? nullptr : it->second.Get();
}

void AccessoryItems::FadeOutCopies() {
    for (const auto& copy : _copyImages) engine::UiCrossFade::FadeOutAndDestroy(copy);
    _copyImages.clear();
}

void AccessoryItems::ClearAll() {
    for (auto& [id, image] : _slots)
        if (auto* i = image.Get()) i->sprite = _nullSprite;
    FadeOutCopies();
}

// Gives the members of a set, or the asset alone when it has none; a set's own asset is not among
// the results unless it is listed. The reference may point into `single`, so the caller's vector
// must outlive its use. `asset` must not be null; both callers test it first.
const std::vector<std::shared_ptr<StoryAsset>>& AccessoryItems::Members(
    const std::shared_ptr<StoryAsset>& asset, std::vector<std::shared_ptr<StoryAsset>>& single) {
    if (!asset->GroupSkins.empty()) return asset->GroupSkins;
    single = {asset};
    return single;
}

// A null asset empties no sub-slot but still fades out the copies.
void AccessoryItems::Clear(const std::shared_ptr<StoryAsset>& clothAsset) {
    if (clothAsset) {
        std::vector<std::shared_ptr<StoryAsset>> single;
        for (const auto& member : Members(clothAsset, single)) {
            if (!member || !member->SlotSO) continue;
            if (auto* image = GetSlot(member->SlotSO)) image->sprite = _nullSprite;
        }
    }
    FadeOutCopies();
}

void AccessoryItems::UpdateSkin(const std::shared_ptr<StoryAsset>& clothAsset) {
    if (!clothAsset) return;
    // A lone accessory needs a sub-slot with an ID, while a set passes without one because its
    // members bring their own.
    if (clothAsset->GroupSkins.empty() && (!clothAsset->SlotSO || clothAsset->SlotSO->ID.empty())) return;
    std::vector<std::shared_ptr<StoryAsset>> single;
    for (const auto& member : Members(clothAsset, single)) {
        if (!member || !member->SlotSO) continue;
        UiImage* image = GetSlot(member->SlotSO);
        if (!image) continue;
        // Anim must run before the sprite changes, since the cross-fade starts from the picture
        // the image still holds.
        Anim(*image);
        image->sprite = member->GetSprite();
    }
}

void AccessoryItems::Anim(UiImage& image) {
    // Begin may give an empty handle, and then there is no copy to track.
    if (auto copy = engine::UiCrossFade::Begin(image)) _copyImages.push_back(copy);
}
