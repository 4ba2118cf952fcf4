#pragma once
#include "engine/Component.h"

// A component of the loading scene with nothing to do; scene documents may still hold it.
class Load1 : public engine::Component {};
