/*
 * Pins down which version string the game reports: the build's constant when no checker woke and
 * no device is set, the device's when the configured version is empty, and otherwise the
 * configured one. Check passes on equal versions and fails for 1.9 against 2.0.
 */
#include "player/startup/VersionChecker.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "services/device/LocalDevice.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

class VersionCheckerTest : public EngineTest {
protected:
    TempFolder folder;
    LogCapture log;
};

TEST_F(VersionCheckerTest, GivesTheContentVersionOrTheAppsOwn) {
    EXPECT_EQ(VersionChecker::GetVersion(), STORIES_APP_VERSION) << "nothing woke, no device: the build's version";
    auto device = std::make_shared<services::LocalDevice>(folder.Path());
    device->SetAppVersion("2.0");
    Service<services::Device>::Set(device);
    auto& empty = host.CreateObject("Empty").Add<VersionChecker>();
    EXPECT_EQ(VersionChecker::GetVersion(), "2.0") << "an empty configured version";

    auto& checker = host.CreateObject("Content").Add<VersionChecker>();
    checker.version = "2.0";
    EXPECT_TRUE(checker.Check());
    EXPECT_TRUE(log.Contains("APP VER: 2.0 SERVER DATA VER: 2.0"));
    empty.version = "1.9";
    EXPECT_FALSE(empty.Check());
}

TEST_F(VersionCheckerTest, WakingStoresTheConfiguredVersion) {
    auto& object = host.CreateObject("Content");
    // Switched off before Add, so waking waits for Activate(true) and finds "3.1" set; on an
    // active object it would precede the assignment.
    object.Activate(false);
    object.Add<VersionChecker>().version = "3.1";
    object.Activate(true);
    EXPECT_EQ(VersionChecker::GetVersion(), "3.1");
}

} // namespace
