/*
 * Plays the episode summary as a timed routine: after a short pause it places the ad offer,
 * compares the given values with the numbers in the last saved series data, and adds the changed
 * stats one by one before the coins row. Without saved numbers, stats are compared with zero. The
 * menu button is hooked up on wake and released on destruction through the stored token.
 */
#include "story/runtime/episode/EndSeriesUI.h"

#include <map>

#include "common/Text.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/Story.h"
#include "story/runtime/episode/SceneRoad.h"
#include "story/runtime/episode/VariablePref.h"

namespace Quillon {

void EndSeriesUI::OnWake() {
    if (auto* button = menuButton.Get()) {
        // The click action holds a handle instead of this, so a click finds nothing to call once
        // the component is gone.
        auto self = GetHandle<EndSeriesUI>();
        menuToken_ = button->AddClickAction([self] {
            if (auto* summary = self.Get()) summary->LoadMenu();
        });
    }
}

void EndSeriesUI::OnDestroyed() {
    if (auto* button = menuButton.Get()) button->RemoveClickAction(menuToken_);
}

void EndSeriesUI::ShowVariables(std::vector<VariableInfo> infos) { StartRoutine(ShowingRows(std::move(infos))); }

void EndSeriesUI::OfferAd() {
    auto* container = contentAds.Get();
    if (!container) return;
    if (PlaceAdOffer) PlaceAdOffer(*this, *container);
    else if (!adsPref.empty()) engine::Templates::TryInstantiate(adsPref, container);
}

void EndSeriesUI::AddRow(const VariableInfo& info) {
    if (variablePref.empty()) return;
    engine::Object* row = engine::Templates::TryInstantiate(variablePref, content.Get());
    if (!row) return;
    if (auto* pref = row->Get<VariablePref>()) pref->Load(info);
}

// Takes the list by value because the routine suspends between rows and must own what it still
// reads.
engine::Routine EndSeriesUI::ShowingRows(std::vector<VariableInfo> infos) {
    co_await engine::Seconds(FirstRowDelay);
    OfferAd();

    // Entries lacking a name or a whole-number value are left out; emplace keeps the first of two
    // equal names.
    std::map<std::string, long long> atStart;
    if (StoryData* save = Story::GetStoryData(); save && save->lastSeriesData && save->lastSeriesData->seriesVar)
        for (const auto& v : *save->lastSeriesData->seriesVar)
            if (v.name && v.value)
                if (auto n = common::ParseInt(*v.value)) atStart.emplace(*v.name, *n);

    for (const auto& info : infos) {
        const auto current = common::ParseInt(info.value);
        if (!current) {
            // One stat the summary cannot count must not hide the others or the coins earned.
            engine::Log::Warning("EndSeriesUI: " + info.description + " is not a whole number (\"" + info.value +
                                 "\"); no row for it");
            continue;
        }
        const auto found = atStart.find(info.description);
        // From 3 to 5 the row reads "+2"; from 5 to 3 it reads "-2", the minus coming from
        // to_string.
        const long long change = *current - (found != atStart.end() ? found->second : 0);
        if (change == 0) continue;
        AddRow({info.description, (change > 0 ? "+" : "") + std::to_string(change), info.icon});
        co_await engine::Seconds(RowDelay);
    }
    AddRow({"Coins", "+" + std::to_string(EpisodeCoins), coinsSprite});
    rowsShown_ = true;
}

void EndSeriesUI::LoadMenu() {
    SceneRoad::BackToMenu(loadingScreenGO, cover ? cover->ScenePrefix() : std::string(), "EndSeriesUI");
}

} // namespace Quillon
