/*
 * Checks the clock arithmetic built on one shared millisecond offset, which ServerTimeOffset()
 * hands out as a writable reference. The tests set it, then read the moved time through SyncedTime
 * or GetNetworkDateTime. Conversion of Unix milliseconds is checked against a device zone of
 * UTC+3.
 */
#include "common/DateTimeExtension.h"

#include "player/cloud/DataTimeInternet.h"
#include "support/TestGlobals.h"

#include <gtest/gtest.h>

using common::DateTime;
using common::DateTimeKind;

class DateTimeExtensionTest : public RecordTest {};

TEST_F(DateTimeExtensionTest, SyncedTimeAddsTheServerOffset) {
    DateTime noon(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(DateTimeExtension::SyncedTime(noon), noon);
    DateTimeExtension::ServerTimeOffset() = 1'500;
    DateTime synced = DateTimeExtension::SyncedTime(noon);
    EXPECT_EQ(synced, DateTime(2024, 5, 1, 12, 0, 1, 500));
    EXPECT_EQ(synced.Kind(), DateTimeKind::Local);
    // Assigning replaces the earlier offset, and noon is passed again, so 12:00:00 less 1.5 s
    // gives 11:59:58.500.
    DateTimeExtension::ServerTimeOffset() = -1'500;
    EXPECT_EQ(DateTimeExtension::SyncedTime(noon), DateTime(2024, 5, 1, 11, 59, 58, 500));
}

TEST_F(DateTimeExtensionTest, UnixTimeStampIsShownInDeviceLocalTime) {
    // The first argument does not move the result: given the year 2000 and zero milliseconds, it
    // is still the 1970 epoch, at 03:00 local.
    DateTime epoch = DateTimeExtension::UnixTimeStampToDateTime(DateTime(2000, 1, 1), 0);
    EXPECT_EQ(epoch, DateTime(1970, 1, 1, 3, 0, 0));
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Local);
    EXPECT_EQ(epoch.ToIsoString(), "1970-01-01T03:00:00+03:00");
    EXPECT_EQ(DateTimeExtension::UnixTimeStampToDateTime(DateTime(), 1'714'560'312'123),
              DateTime(2024, 5, 1, 13, 45, 12, 123));
}

// The synced clock: the device's local clock while no offset is measured, moved by the offset once
// one is.
TEST_F(DateTimeExtensionTest, NetworkDateTimeIsTheSyncedLocalClock) {
    EXPECT_EQ(DataTimeInternet::GetNetworkDateTime(), FixedLocal());
    EXPECT_EQ(DataTimeInternet::GetNetworkDateTime().Kind(), DateTimeKind::Local);
    DateTimeExtension::ServerTimeOffset() = 1'500;
    EXPECT_EQ(DataTimeInternet::GetNetworkDateTime(), FixedLocal().AddMilliseconds(1'500));
    EXPECT_EQ(DataTimeInternet::GetNetworkDateTime().Kind(), DateTimeKind::Local);
}
