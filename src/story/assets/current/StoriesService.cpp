/*
 * Records which story is current and gives the catalogue and the character drawers access to its
 * data through callbacks. The callbacks capture nothing and look the story up at each call, so
 * they stay valid when the service in the slot is replaced.
 */
#include "story/assets/current/StoriesService.h"

#include "common/Service.h"
#include "player/Player.h"
#include "story/assets/catalogue/PlayedStory.h"
#include "story/assets/current/Story.h"

StoriesService::StoriesService() {
    // The entries are matched by position, so their order has to follow the members of
    // PlayedStory::source.
    PlayedStory::source = {
        [] {
            const auto cover = Current();
            return cover ? std::optional<int>(cover->StoryID) : std::nullopt;
        },
        GetStoryData,
        Story::GetStoryData,
        [] { return Story::Instance().purchaseItem(); },
    };
}

void StoriesService::SetCurrentCover(const Cover& cover) {
    CurrentCover =
        std::make_shared<CoverMeta>(CoverMeta{cover.name, cover.storyID, cover.scenePrefix, cover.wardrobeID});
}

std::shared_ptr<CoverMeta> StoriesService::Current() {
    const auto service = Service<StoriesService>::Get();
    return service ? service->CurrentCover : nullptr;
}

const std::string& StoriesService::CurrentName() {
    // Static, so the returned reference stays valid when there is no story.
    static const std::string none;
    const StoriesService* service = Service<StoriesService>::Peek();
    const CoverMeta* cover = service ? service->CurrentCover.get() : nullptr;
    return cover ? cover->name : none;
}

StoryData* StoriesService::GetStoryData() {
    const auto cover = Current();
    if (!cover) return nullptr;
    return Player::GetOrCreatePurchasedItems(cover->name).Story();
}
