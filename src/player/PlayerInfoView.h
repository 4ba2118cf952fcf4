#pragma once
#include "engine/Component.h"

class PlayerData;

// A stand-alone holder of a player's coins and energy, for a scene that shows them without the
// overlay's counters.
class PlayerInfoView : public engine::Component {
public:
    int Coin = 0;
    int Energy = 0;

    void SetPlayer(const PlayerData& player);
};
