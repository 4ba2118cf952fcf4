/*
 * Holds the code that ties the player's scene components to the engine's component registry, and
 * the one method that fills the coin and energy holder. Plain members are registered as fields,
 * while the slot list has its own reader and writer, which must agree on the keys ID, IsUnlocked
 * and Price.
 */
#include "player/PlayerComponents.h"

#include <stdexcept>

#include "player/PlayerInfoView.h"
#include "player/records/PlayerData.h"
#include "player/records/StoryConfigurator.h"
#include "player/startup/FirstLogin.h"
#include "player/startup/VersionChecker.h"

// Copies both numbers at the time of the call; later changes of the record show only after another
// call.
void PlayerInfoView::SetPlayer(const PlayerData& player) {
    Coin = player.coins;
    Energy = player.energy;
}

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    using engine::Json;
    using Slot = StoryConfigurator::StorySlotConfig;
    registry.Register<StoryConfigurator>("StoryConfigurator")
        .Custom(
            "Slots",
            [](StoryConfigurator& c, const Json& v, engine::ReadContext&) {
                if (!v.is_array()) throw std::runtime_error("expected a list of {ID, IsUnlocked, Price}");
                std::vector<Slot> slots;
                for (const auto& s : v) {
                    if (!s.is_object()) throw std::runtime_error("a slot is a JSON object");
                    // A missing key takes its default: {"ID": 2, "Price": 50} becomes slot 2,
                    // locked, at price 50.
                    slots.push_back({s.value("ID", 0), s.value("IsUnlocked", false), s.value("Price", 0)});
                }
                // The list is checked as a whole before the move, so a rejected one leaves the
                // component's Slots as they were.
                if (auto error = StoryConfigurator::SlotsError(slots); !error.empty()) throw std::runtime_error(error);
                c.Slots = std::move(slots);
            },
            [](const StoryConfigurator& c, engine::WriteContext&) {
                Json list = Json::array();
                for (const auto& s : c.Slots)
                    list.push_back({{"ID", s.ID}, {"IsUnlocked", s.IsUnlocked}, {"Price", s.Price}});
                return list;
            });
    registry.Register<VersionChecker>("VersionChecker").Field("version", &VersionChecker::version);
    registry.Register<FirstLogin>("FirstLogin");
    registry.Register<PlayerInfoView>("PlayerInfoView")
        .Field("Coin", &PlayerInfoView::Coin)
        .Field("Energy", &PlayerInfoView::Energy);
}
