#pragma once
#include "engine/Component.h"

// A marker on flashback scene objects; it has no behaviour.
class Flashback : public engine::Component {};
