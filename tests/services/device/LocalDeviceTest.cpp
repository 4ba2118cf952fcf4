/*
 * Checks a device that keeps its id in a file, hands only web and mail addresses to a settable
 * opener, and records the clipboard, vibrations and quitting for a test to read. Later objects on
 * the same folder read the same id, and a damaged id file is moved aside and replaced by a new
 * one.
 */
#include "services/device/LocalDevice.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace services;

TEST(LocalDevice, UniqueIdIsMadeOnceAndKeptInTheDataFolder) {
    TempFolder folder;
    // The temporary device is gone after this statement, so the next one can learn the id only
    // from the folder.
    const auto id = LocalDevice(folder.Path()).UniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(LocalDevice(folder.Path()).UniqueId(), id) << "a later run reads the same id";
    TempFolder other;
    EXPECT_NE(LocalDevice(other.Path()).UniqueId(), id);

    EXPECT_EQ(std::filesystem::status(folder.Path() / LocalDevice::IdFileName).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(LocalDevice(folder.Path()).Problem(), "");
}

TEST(LocalDevice, ADamagedIdFileIsKeptAsideLoggedAndReported) {
    TempFolder folder;
    LogCapture log;
    const auto file = folder.Path() / LocalDevice::IdFileName;
    // The second damaged file finds the first one's place taken.
    for (const std::string damaged : {"half-writ", ""}) {
        // Opening the stream empties the file, so the second round wipes the good id made in the
        // first and leaves an empty file, which counts as damaged too.
        std::ofstream(file) << damaged;
        LocalDevice device(folder.Path());
        const auto id = device.UniqueId();
        EXPECT_EQ(id.size(), 32u) << "a damaged id file is not used";
        EXPECT_EQ(LocalDevice(folder.Path()).UniqueId(), id) << "the new id is kept";
        EXPECT_NE(device.Problem().find("was damaged"), std::string::npos) << device.Problem();
        EXPECT_TRUE(log.Contains(common::LogLevel::Error, device.Problem()));
    }
    std::ifstream first(folder.Path() / "device-id.damaged-1");
    std::string kept;
    EXPECT_TRUE(first >> kept);
    EXPECT_EQ(kept, "half-writ");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "device-id.damaged-2"));
}

TEST(LocalDevice, OpensOnlyWebAndMailAddresses) {
    TempFolder folder;
    LocalDevice device(folder.Path());
    std::vector<std::string> handed;
    device.SetUrlOpener([&](const std::string& url) { handed.push_back(url); });
    for (const std::string url :
         {"https://shop.example.com/page?x=1", "HTTP://example.com", "mailto:support@example.com?subject=Hi"})
        EXPECT_TRUE(device.OpenUrl(url)) << url;
    for (const std::string url : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x", "https:", "http://a b",
                                  "mailto:nobody", "tel:+123", "https://example.com/\n"})
        EXPECT_FALSE(device.OpenUrl(url)) << url;
    // Three addresses were accepted above; a fourth entry would mean that a refused one still
    // reached the opener.
    EXPECT_EQ(handed.size(), 3u);
    EXPECT_EQ(device.OpenedUrls(), handed);
}

TEST(LocalDevice, ScriptableState) {
    TempFolder folder;
    LocalDevice device(folder.Path());
    EXPECT_EQ(device.Region().size(), 2u);
    EXPECT_FALSE(device.Model().empty());
    EXPECT_FALSE(device.AppVersion().empty());
    device.SetRegion("RU");
    device.SetModel("Test phone");
    device.SetAppVersion("9.9.9");
    device.SetClipboard("UID-42");
    device.Vibrate();
    device.Vibrate();
    bool quit = false;
    device.SetQuitHandler([&] { quit = true; });
    device.Quit();
    EXPECT_EQ(device.Region(), "RU");
    EXPECT_EQ(device.Model(), "Test phone");
    EXPECT_EQ(device.AppVersion(), "9.9.9");
    EXPECT_EQ(device.Clipboard(), "UID-42");
    EXPECT_EQ(device.Vibrations(), 2);
    EXPECT_TRUE(quit && device.QuitRequested());
}
