#pragma once

#include "common/DateTime.h"
#include "common/DeviceClock.h"
#include "engine/Component.h"

// The device's clock as the game reads it; the component itself carries nothing.
class DataTimeInternet : public engine::Component {
public:
    // The device's local time now.
    static common::DateTime GetNetworkDateTime() { return common::DeviceClock::Now(); }
};
