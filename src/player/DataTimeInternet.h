#pragma once

#include "common/DateTime.h"
#include "common/DeviceClock.h"

// The device's clock as the records read it.
class DataTimeInternet {
public:
    // The device's local time now.
    static common::DateTime GetNetworkDateTime() { return common::DeviceClock::Now(); }
};
