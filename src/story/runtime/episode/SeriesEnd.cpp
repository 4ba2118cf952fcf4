#include "story/runtime/episode/SeriesEnd.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/current/Story.h"
#include "story/runtime/views/CameraManager.h"

namespace Quillon {

using engine::Log;

void SeriesEnd::CloseEpisode() {
    PurchasedItems* record = Story::Instance().purchaseItem();
    StoryData* save = record ? record->Story() : nullptr;
    if (!save) {
        Log::Warning("SeriesEnd: no playthrough to close");
        return;
    }
    save->savedBlock = std::string();
    // The snapshot is of the episode that just ended: a restart from the menu now concerns the next
    // episode, which has not started, and must keep what this one earned.
    if (save->lastSeriesData) save->lastSeriesData->isSet = false;
    record->AddProgress();
}

void SeriesEnd::CollectStats() {
    const StoryDB* catalogue = Story::GetStoryDB();
    const StoryData* save = Story::GetStoryData();
    if (!catalogue) return;
    for (const auto& alias : catalogue->GetAliases()) {
        if (!alias) continue;
        const std::string& id = alias->assetID;
        const auto picture = catalogue->GetVariableAlias(id);
        auto icon = picture ? picture->GetSprite() : alias->GetSprite();
        const SerializedVariable* found = nullptr;
        if (save && save->VariablesForSaving())
            for (const auto& v : *save->VariablesForSaving())
                if (v.name == id) {
                    found = &v;
                    break;
                }
        if (found) {
            const std::string value = found->value.value_or(std::string());
            Log::Info(id + " exist in player variables , calculating diff");
            infos.push_back(" " + id + " : " + value);
            variableInfos.push_back({id, value, icon});
        } else {
            infos.push_back(id + " : 0");
            variableInfos.push_back({id, "0", icon});
        }
    }
}

void SeriesEnd::OnEnter() {
    CameraManager* cameras = CameraManager::Instance();
    if (cameras) cameras->ScreenFadeTexture(CameraManager::CreateColorTexture(fadeColor, 32, 32));
    infos.clear();
    variableInfos.clear();

    CloseEpisode();
    CollectStats();
    Log::Info("setting player variables to story variables");
    // Through the coin setter, which saves the whole record (the closed episode with it) and tells
    // the counters: coins left for a later save are lost when the app is closed first.
    Player& player = Player::Instance();
    player.AddCoins(EndSeriesUI::EpisodeCoins);

    auto self = GetHandle<SeriesEnd>();
    if (!cameras) {
        // Without the framework's camera manager (the application is quitting) there is nothing
        // to fade behind.
        MakeSummary();
        ShowSummary();
        return;
    }
    cameras->Fade(
        1, duration,
        [self] {
            auto* command = self.Get();
            if (!command) return;
            command->MakeSummary();
            if (auto* fader = CameraManager::Instance())
                fader->Fade(
                    0, command->duration,
                    [self] {
                        if (auto* c = self.Get()) c->ShowSummary();
                    },
                    engine::Ease::InOutQuad);
            else command->ShowSummary();
        },
        engine::Ease::InOutQuad);
}

void SeriesEnd::MakeSummary() {
    esi.Reset();
    if (endSeriesUI.empty()) {
        Log::Warning("SeriesEnd: no summary template");
        return;
    }
    if (auto* made = engine::Templates::TryInstantiate(endSeriesUI))
        if (auto* summary = made->Get<EndSeriesUI>()) esi = summary->GetHandle<EndSeriesUI>();
}

void SeriesEnd::ShowSummary() {
    if (auto* summary = esi.Get()) summary->ShowVariables(variableInfos);
    Continue();
}

} // namespace Quillon
