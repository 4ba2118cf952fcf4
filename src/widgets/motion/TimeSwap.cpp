/*
 * Chooses backgrounds and button sprites from the one time stored at construction, so they agree
 * with each other even if the hour changes while the screen is open.
 */
#include "widgets/motion/TimeSwap.h"

#include "common/DeviceClock.h"
#include "engine/Log.h"
#include "engine/Object.h"

using engine::Log;

TimeSwap::TimeSwap() : dt(common::DeviceClock::Now()) {}

int TimeSwap::CheckTime(const common::DateTime& time) const {
    const int hour = time.Hour();
    // Both limits belong to the day: with 8 and 22, hours 8 and 22 give 0, while 7 and 23 give 1.
    const int result = hour < hourToSwapDay || hour > hourToSwapNight ? 1 : 0;
    Log::Info(engine::ToText(hour));
    Log::Info(Log::Format("TIME {0}", result));
    return result;
}

void TimeSwap::OnWake() {
    // Hides every background first, so only the chosen one shows whatever state the scene left
    // them in.
    for (const auto& background : backgrounds)
        if (auto* b = background.Get()) b->Activate(false);
    const auto index = static_cast<std::size_t>(CheckTime(dt));
    if (index < backgrounds.size())
        if (auto* b = backgrounds[index].Get()) b->Activate(true);
}

std::shared_ptr<const engine::Sprite> TimeSwap::Pick(
    const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) const {
    const auto index = static_cast<std::size_t>(CheckTime(dt));
    // A list without an entry for this time of day gives null, which callers must expect.
    return index < sprites.size() ? sprites[index] : nullptr;
}
