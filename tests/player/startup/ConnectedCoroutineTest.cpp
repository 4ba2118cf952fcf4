/*
 * Follows start-up from the connection probe to the first scene, and the version check of loaded
 * content. Scripted answers per address decide whether a probe succeeds; while offline, game time
 * is stopped and a retry dialog is shown, and the identity step waits until a probe succeeds. The
 * version test calls CheckVersion directly on the driver left by a boot.
 */
#include "player/startup/ConnectedCoroutine.h"

#include <gtest/gtest.h>

#include "player/startup/VersionChecker.h"
#include "support/BootScene.h"

namespace {

class ConnectedCoroutineTest : public BootSceneTest {};

TEST_F(ConnectedCoroutineTest, OfflineStopsTimeAndEachRetryProbesAgainUntilOnline) {
    // One answer is used per request: the boot takes false from both addresses, the first retry
    // does the same, and the second retry gets true from the first address, so the requests total
    // 2, 4 and 5.
    http->answers[Primary] = {false, false, true};
    http->answers[Fallback] = {false, false};
    Boot();
    Frames();
    EXPECT_EQ(host.TargetFrameRate(), 60);
    EXPECT_EQ(host.TimeScale(), 0);
    const auto offline = Shown();
    EXPECT_EQ(offline.body, "No internet connection. Check your network and try again.");
    EXPECT_EQ(offline.buttons, std::vector<std::string>{"Retry"});
    EXPECT_EQ(http->requests, (std::vector<std::string>{Primary, Fallback}));
    // No id may be set while offline; the matching line is expected exactly once after the last
    // retry.
    EXPECT_FALSE(log.Mentions("Set user id to"));

    Press("Retry");
    Frames();
    EXPECT_EQ(host.TimeScale(), 0);
    EXPECT_EQ(Shown().buttons, std::vector<std::string>{"Retry"}) << "every failed probe asks again";
    EXPECT_EQ(http->requests.size(), 4u);

    Press("Retry");
    Frames();
    EXPECT_EQ(host.TimeScale(), 1);
    EXPECT_EQ(http->requests.size(), 5u) << "one probe per retry, the first address answering";
    EXPECT_EQ(log.Count("Set user id to " + device->UniqueId()), 1) << "the identity step runs once";
    EXPECT_EQ(DBProcessor::LastLoad(), DBProcessor::LoadOutcome::Created);
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"menuNew"});
    EXPECT_TRUE(log.Mentions("No rewarded-ads service"));
    EXPECT_EQ(driver->CloudAuth(), cloudAuth);
    EXPECT_NE(driver->AppUpdate(), nullptr);
}

TEST_F(ConnectedCoroutineTest, FallbackAloneIsEnough) {
    http->answers[Primary] = {false};
    http->answers[Fallback] = {true};
    Boot();
    Frames();
    EXPECT_EQ(host.TimeScale(), 1);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(loaded, 1);
}

TEST_F(ConnectedCoroutineTest, VersionCheckOfLoadedContent) {
    http->answers[Primary] = {false};
    Boot();
    Frames();
    device->SetAppVersion("1.4");
    std::vector<std::string> released;
    StartupSeams::ReleaseVersionContent = [&](const std::string& key) { released.push_back(key); };

    auto& content = host.CreateObject("VersionContent").Add<VersionChecker>();
    content.version = "1.3";
    // Closes the dialog left by the failed probe, so that Shown() below reads the one from the
    // version check.
    Halden::UI::Modal::ModalManager::Modal.Get()->Close();
    Frames(2);
    driver->CheckVersion(&content);
    Frames(2);
    // The app's 1.4 is higher than the content's 1.3, and the update dialog still appears.
    EXPECT_EQ(Shown().body, "A new version is available. Update the app to continue.");
    EXPECT_TRUE(log.Contains("APP VER: 1.4 SERVER DATA VER: 1.3"));
    EXPECT_EQ(released, std::vector<std::string>{"VersionChecker"});
    Press("Exit");
    EXPECT_TRUE(device->QuitRequested());

    // Null stands for content that failed to load: the maintenance dialog is shown and the release
    // count stays at 1.
    driver->CheckVersion(nullptr);
    Frames(2);
    EXPECT_EQ(Shown().body, "Maintenance is under way. Please try again later.");
    EXPECT_EQ(released.size(), 1u) << "a failed load has nothing to release";
}

} // namespace
