#pragma once

#include "common/DateTime.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

// Puts back every process-wide thing a test may have changed (clocks, single instances, service
// slots, static events and hooks): each registers its own reset where it is defined.
void ResetGlobals();

// Fixes the device clock at a UTC instant and the device zone at a fixed offset.
void SetFixedClock(const common::DateTime& utc, int zoneOffsetMinutes);

// The whole text of a file under tests/fixtures, without one trailing newline.
std::string ReadFixture(const std::string& relativePath);

// Base of tests that touch records or globals: globals reset before and after, the clock fixed
// at 2024-05-01T13:45:12.1234567 local time in a +03:00 zone, and the log captured.
class RecordTest : public ::testing::Test {
protected:
    // 2024-05-01T10:45:12.1234567Z.
    static common::DateTime FixedUtc();
    static constexpr int kZoneMinutes = 180;
    static common::DateTime FixedLocal() {
        return FixedUtc().AddMinutes(kZoneMinutes).WithKind(common::DateTimeKind::Local);
    }

    void SetUp() override;
    void TearDown() override;

    LogCapture log;
};
