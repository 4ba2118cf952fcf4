#include "services/device/LocalDevice.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using namespace services;

TEST(LocalDevice, UniqueIdIsMadeOnceAndKeptInTheDataFolder) {
    TempFolder folder;
    const auto id = LocalDevice(folder.Path()).UniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(LocalDevice(folder.Path()).UniqueId(), id) << "a later run reads the same id";
    TempFolder other;
    EXPECT_NE(LocalDevice(other.Path()).UniqueId(), id);

    std::ofstream(folder.Path() / LocalDevice::IdFileName) << "half-writ";
    const auto replaced = LocalDevice(folder.Path()).UniqueId();
    EXPECT_EQ(replaced.size(), 32u) << "a damaged id file is replaced, not used";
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
