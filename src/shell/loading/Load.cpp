#include "shell/loading/Load.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "player/CoverSave.h"
#include "player/records/PurchasedItems.h"
#include "shell/loading/LoadCovers.h"
#include "story/assets/current/Story.h"

using engine::Log;

namespace {

std::shared_ptr<LoadCover> DefinitionOf(const LoadCovers* covers, const std::string& scenePrefix) {
    if (!covers) return nullptr;
    for (const auto& cover : covers->covers)
        if (cover && cover->scenePrefix == scenePrefix) return cover;
    return nullptr;
}

} // namespace

void Load::OnWake() {
    auto* fallback = LoadingScreen.Get();
    const std::string scene = CoverSave::Scene;
    const auto cover = DefinitionOf(GetObject().Get<LoadCovers>(), CoverSave::Cover);
    const bool toMenu = scene == ::LoadingScreen::MenuScene;
    if (!fallback) {
        Log::Error("The loading scene has no loading screen; going nowhere");
        ::LoadingScreen::HandleLoadingError("No loading screen", scene, {});
        return;
    }
    auto& view = fallback->GetObject().Parent() ? *fallback->GetObject().Parent() : fallback->GetObject();

    const auto* record = Story::Instance().purchaseItem();
    const int episode = record ? record->GetStoryProgress() : 0;

    ::LoadingScreen* screen = nullptr;
    if (cover && !cover->LoadingScreens.empty()) {
        // The story's own template for this episode, where the default screen stands.
        auto* made = engine::Templates::TryInstantiate(cover->GetLoadingScreen(episode), view.Parent());
        if (made) screen = made->FindInChildren<::LoadingScreen>(true);
        if (made && !screen) Log::Error("The story's loading-screen template has no loading screen");
    }
    if (!screen) {
        view.Activate(true);
        screen = fallback;
    }

    if (!toMenu) {
        // Without a definition the episode cannot be dressed: the loader turns that into its error
        // dialogs (and the way back to the menu) instead of leaving the player on a blank screen.
        (void)screen->Loader(scene, cover);
        return;
    }
    if (!cover) {
        // The menu needs no story art: go there on the plain screen.
        (void)screen->Loader(scene, {}, nullptr, nullptr, nullptr, ESpriteScaleType::FULL, 0);
        return;
    }
    (void)screen->Loader(scene, cover->scenePrefix, cover->GetLoadingSprite(episode), cover->loadingBarEmpty,
                         cover->loadingBarFull, ESpriteScaleType::FULL, 0);
}
