#pragma once
#include <memory>
#include <vector>

#include "common/DateTime.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"

// Day and night looks of the start screen by the device's local hour: night before 08:00 and from
// 23:00, day from 08:00 to 22:59.
class TimeSwap : public engine::Component {
public:
    int hourToSwapDay = 8;
    int hourToSwapNight = 22;
    common::DateTime dt;                                     // the device time when the component was made
    std::vector<engine::Handle<engine::Object>> backgrounds; // [day, night]
    std::vector<std::shared_ptr<const engine::Sprite>> startNewGameButton, continueGameButton, watchAdButton;

    TimeSwap();

    // 1 (night) when the hour is below hourToSwapDay or above hourToSwapNight, else 0 (day).
    int CheckTime(const common::DateTime& time) const;
    std::shared_ptr<const engine::Sprite> GetStartNewGameSprite() const { return Pick(startNewGameButton); }
    std::shared_ptr<const engine::Sprite> GetContinueGameSprite() const { return Pick(continueGameButton); }
    std::shared_ptr<const engine::Sprite> GetWatchAdSprite() const { return Pick(watchAdButton); }

protected:
    void OnWake() override;

private:
    std::shared_ptr<const engine::Sprite> Pick(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) const;
};
