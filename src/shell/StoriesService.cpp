/*
 * Publishes a story as a freshly built CoverMeta and finds the current story's playthrough by that
 * record's name, through the preview's GetCover.
 */
#include "shell/StoriesService.h"

#include "player/Player.h"
#include "shell/StoryPreview.h"

void StoriesService::SetCurrentCover(const Cover& cover) {
    CurrentCover = std::make_shared<CoverMeta>(CoverMeta{cover.name, cover.storyID, cover.scenePrefix, cover.wardrobeID});
}

StoryData* StoriesService::GetStoryData() {
    const auto cover = StoryPreview::GetCover();
    if (!cover) return nullptr;
    return Player::GetOrCreatePurchasedItems(cover->name).Story();
}
