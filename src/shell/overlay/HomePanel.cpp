/*
 * Leaves for the menu, passing the current story's scene prefix, or an empty one without a story.
 */
#include "shell/overlay/HomePanel.h"

#include "shell/menu/StoryPreview.h"
#include "story/assets/current/CoverMeta.h"
#include "story/runtime/episode/SceneRoad.h"

void HomePanel::ToMenu() {
    const auto cover = StoryPreview::GetCover();
    SceneRoad::BackToMenu(loadingScreenGO, cover ? cover->ScenePrefix : std::string(), "HomePanel");
}
