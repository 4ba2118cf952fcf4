/*
 * Ties the names that scene documents use for the ad and roulette components to their types, along
 * with the fields a document may set.
 */
#include "rewards/AdsComponents.h"

#include "rewards/AdsStories.h"
#include "rewards/RouletteButtons.h"
#include "rewards/WatchAdButton.h"

namespace {

// Empty: the ads service is made at start-up, not by a scene.
class AdInitialize : public engine::Component {};

} // namespace

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Register<WatchAdButton>("WatchAdButton")
        .Ref("button", &WatchAdButton::button)
        .Ref("buttonText", &WatchAdButton::buttonText)
        .Ref("counterText", &WatchAdButton::counterText)
        .Field("_amountAds", &WatchAdButton::_amountAds)
        .Field("_hours", &WatchAdButton::_hours);
    // Takes no fields: the offer finds its button among its children, and its reward and timings
    // are constants.
    registry.Register<AdsStories>("AdsStories");
    registry.Register<AdInitialize>("AdInitialize");
    registry.Register<WheelOfFortune::FreeSpinButton>("FreeSpinButton")
        .Field("freeSpinText", &WheelOfFortune::FreeSpinButton::freeSpinText);
    registry.Register<WheelOfFortune::TurnButton>("TurnButton");
    registry.Register<WheelOfFortune::AdSpinButton>("AdSpinButton");
}
