#pragma once
#include "engine/Component.h"

// A marker on the scene objects that show the player's coins; it has no behaviour.
class PlayerCoinsUI : public engine::Component {};
