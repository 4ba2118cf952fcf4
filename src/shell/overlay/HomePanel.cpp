#include "shell/overlay/HomePanel.h"

#include "shell/CoverMeta.h"
#include "shell/LoadingScene.h"
#include "shell/StoryPreview.h"

void HomePanel::ToMenu() {
    const auto cover = StoryPreview::GetCover();
    LoadingScene::BackToMenu(loadingScreenGO, cover ? cover->ScenePrefix : std::string(), "HomePanel");
}
