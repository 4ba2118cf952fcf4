/*
 * Decides whether a story's next episode may start and passes its scene name to the LoadingScene.
 * Load checks the release count first, then the saved position, then the energy, so an unreleased
 * episode does not bring up the energy dialog.
 */
#include "shell/menu/EpisodeLoader.h"

#include "dialogs/ModalManager.h"
#include "engine/Log.h"
#include "player/Player.h"
#include "player/purchase/ShopOpener.h"
#include "player/records/PurchasedItems.h"
#include "shell/loading/LoadingScene.h"
#include "shell/shop/ShopScreen.h"
#include "story/assets/current/Cover.h"
#include "story/runtime/episode/StoryReboot.h"

using engine::Log;
using Halden::UI::Modal::ModalButton;
using Halden::UI::Modal::ModalManager;

void EpisodeLoader::Load(const Cover& cover) {
    auto& record = Player::GetOrCreatePurchasedItems(cover.name);
    const StoryData* data = record.Story();
    const int progress = record.GetStoryProgress();
    // With progress 2 the next episode is number 3, so a releasedEpisodeCount of 2 ends here
    // without a message.
    if (cover.releasedEpisodeCount < progress + 1) return; // the next episode is not out yet

    // Missing story data, a missing savedBlock and an empty one all count as a fresh episode.
    const bool saved = data && data->savedBlock && !data->savedBlock->empty();
    if (!saved) {
        // A fresh episode costs energy (the episode takes it); a saved one goes on for free.
        if (Player::Instance().Energy() <= 0) {
            ModalManager::Show("NoHearts", {ModalButton("Shop", [] { OpenShop(); }), ModalButton("Back")});
            return;
        }
        Log::Info("sd.savedBlock == null");
    } else {
        Log::Info("sd.savedBlock != null");
    }

    auto* road = loadingScene.Get();
    if (!road) {
        Log::Warning("The episode loader has no scene change; the episode is not loaded");
        return;
    }
    // The scene name is the prefix plus the episode number: prefix "S" and progress 2 ask for
    // "S3".
    road->LoadScene(cover.scenePrefix + std::to_string(progress + 1), cover.scenePrefix);
}

void EpisodeLoader::OpenShop() {
    if (!ShopOpener::Open()) Log::Warning("There is no shop panel to open on its Energy tab");
}

void EpisodeLoader::Reboot(const Cover& cover) { StoryReboot::RebootSeason(cover.name); }
