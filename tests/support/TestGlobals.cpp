#include "support/TestGlobals.h"

#include "common/DeviceClock.h"
#include "common/Global.h"

#include <fstream>
#include <memory>
#include <sstream>

// Every static registers its own reset where it is defined (common/Global.h), services and the
// device clock included.
void ResetGlobals() { common::Globals::ResetAll(); }

void SetFixedClock(const common::DateTime& utc, int zoneOffsetMinutes) {
    common::DeviceClock::SetSource([utc] { return utc; });
    common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(zoneOffsetMinutes));
}

std::string ReadFixture(const std::string& relativePath) {
    std::ifstream file(std::string(STORIES_FIXTURES) + "/" + relativePath, std::ios::binary);
    if (!file) ADD_FAILURE() << "missing fixture " << relativePath;
    std::ostringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    if (!content.empty() && content.back() == '\n') content.pop_back();
    return content;
}

common::DateTime RecordTest::FixedUtc() {
    return common::DateTime(2024, 5, 1, 10, 45, 12, 123, common::DateTimeKind::Utc).AddTicks(4567);
}

void RecordTest::SetUp() {
    ResetGlobals();
    SetFixedClock(FixedUtc(), kZoneMinutes);
}

void RecordTest::TearDown() { ResetGlobals(); }
