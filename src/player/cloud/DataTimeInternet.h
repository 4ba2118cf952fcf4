#pragma once

#include "common/DateTime.h"
#include "common/DateTimeExtension.h"
#include "common/DeviceClock.h"
#include "engine/Component.h"

// The game's clock of record; the component itself carries nothing.
class DataTimeInternet : public engine::Component {
public:
    // The synced clock now: the device's local time plus the server-time offset the cloud service
    // measured (the device time itself while none is measured). A local time.
    static common::DateTime GetNetworkDateTime() { return DateTimeExtension::SyncedTime(common::DeviceClock::Now()); }
};
