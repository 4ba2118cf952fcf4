#pragma once
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/UiText.h"

// The rotating tips of a loading screen: one at random from the list at once, then another each time
// `timer` seconds of scaled time have run (so they stand still at time scale 0). The same tip may
// come twice in a row.
class LoadingTip {
public:
    float timer = 5;
    float m_countdown = 5;
    std::vector<std::string> tips; // localization keys
    engine::Handle<engine::UiText> text;

    LoadingTip(engine::Handle<engine::UiText> text, std::vector<std::string> tips, float duration = 5);

    // Called every frame with the frame's scaled time.
    void Update(float deltaTime);
    void ShowTip();
};
