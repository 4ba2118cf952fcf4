/*
 * Maps component names to types and their settable fields; the reward list gets its own reader and
 * writer because it is a list of rows.
 */
#include "rewards/EnergyComponents.h"

#include <stdexcept>

#include "rewards/CoinsFree.h"
#include "rewards/Energy.h"
#include "rewards/EnergyCheck.h"
#include "rewards/PlayerEnergyRefill.h"

void RegisterEnergyComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerEnergyRefill>("PlayerEnergyRefill");
    registry.Register<EnergyCheck>("EnergyCheck")
        .Ref("button", &EnergyCheck::button)
        .Field("checkCounter", &EnergyCheck::checkCounter);
    registry.Register<Energy>("Energy");
    registry.Register<CoinsFree>("CoinsFree")
        .Custom(
            "Rewards",
            [](CoinsFree& c, const engine::Json& v, engine::ReadContext&) {
                if (!v.is_array()) throw std::runtime_error("expected a list of {Day, Crystals}");
                // Filled aside and moved in at the end, so a bad row throws before the component's
                // list changes.
                std::vector<CoinsFree::DailyReward> rows;
                for (const auto& row : v) {
                    if (!row.is_object()) throw std::runtime_error("a reward row is a JSON object");
                    // A missing key counts as 0. Rows keep the document's order, and RewardSize
                    // takes the last match, so they must be listed by ascending Day.
                    rows.push_back({row.value("Day", 0), row.value("Crystals", 0)});
                }
                c.Rewards = std::move(rows);
            },
            [](const CoinsFree& c, engine::WriteContext&) {
                // Made an array from the start, so an empty list is written as one and the reader
                // accepts it.
                engine::Json rows = engine::Json::array();
                for (const auto& row : c.Rewards) rows.push_back({{"Day", row.Day}, {"Crystals", row.Crystals}});
                return rows;
            })
        .Field("DelayDay", &CoinsFree::DelayDay);
}
