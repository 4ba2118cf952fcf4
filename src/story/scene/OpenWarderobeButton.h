#pragma once
#include "engine/Component.h"

// A marker on wardrobe buttons; it has no behaviour.
class OpenWarderobeButton : public engine::Component {};
