#pragma once
#include "engine/Component.h"

// Sits on the boot object beside the boot driver; it holds nothing.
class AppUpdate : public engine::Component {};
