#pragma once
#include "common/Global.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/ui/UiButton.h"
#include "flowchart/VariableInfo.h"

class Cover;

namespace Quillon {

// The end-of-episode summary: one row per story stat that changed since the episode started, a last
// row with the coins earned, the rewarded-ad offer, and a button back to the menu.
class EndSeriesUI : public engine::Component {
public:
    static constexpr int EpisodeCoins = 2;
    static constexpr double FirstRowDelay = 0.3;
    static constexpr double RowDelay = 0.5;

    std::string variablePref; // template of one row (carries a VariablePref)
    std::string adsPref;      // template of the rewarded-ad offer
    std::shared_ptr<engine::Sprite> coinsSprite;
    std::shared_ptr<Cover> cover; // the story whose scene prefix goes back to the menu
    engine::Handle<engine::Object> content, contentAds;
    std::string loadingScreenGO; // template of the loader overlay carrying a LoadingScene
    // Scene documents carry no event bindings: the summary connects this button to LoadMenu itself.
    engine::Handle<engine::UiButton> menuButton;

    // Places the rewarded-ad offer inside `contentAds`; an empty slot places the `adsPref` template
    // (the shipped one carries the offer of the rewards layer, which this layer cannot name).
    static inline common::Hook<void(EndSeriesUI& summary, engine::Object& container)> PlaceAdOffer;

    void ShowVariables(std::vector<VariableInfo> infos);
    void LoadMenu();
    // Whether every row is on show, the coins row last.
    bool RowsShown() const { return rowsShown_; }

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    engine::Routine ShowingRows(std::vector<VariableInfo> infos);
    void AddRow(const VariableInfo& info);
    void OfferAd();
    Event<>::Token menuToken_ = 0;
    bool rowsShown_ = false;
};

} // namespace Quillon
