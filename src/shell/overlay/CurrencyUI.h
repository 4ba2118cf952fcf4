#pragma once
#include "engine/Component.h"

// A marker on the scene objects that show a currency; it has no behaviour.
class CurrencyUI : public engine::Component {};
