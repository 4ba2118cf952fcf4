/*
 * Checks the function that BindDeviceKeys puts into StartOrLoad::StoreDeviceKey. With a
 * DeviceStore registered as a service, the key and value end up on disk; with none registered,
 * they go to the log.
 */
#include "shell/settings/DeviceKeys.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "services/device/DeviceStore.h"
#include "story/runtime/episode/StartOrLoad.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestGlobals.h"

namespace {

class DeviceKeysTest : public testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(DeviceKeysTest, TheStoryBeingPlayedIsKeptInTheDeviceStoreAtOnce) {
    TempFolder folder;
    Service<services::DeviceStore>::Set(std::make_shared<services::DeviceStore>(folder.Path()));
    BindDeviceKeys();
    ASSERT_TRUE(Quillon::StartOrLoad::StoreDeviceKey);
    Quillon::StartOrLoad::StoreDeviceKey(Quillon::StartOrLoad::CurrentStoryIDKey, "QY_Cover");
    // A second store on the same folder sees the value only if it has reached the disk, while the
    // registered store is still open.
    EXPECT_EQ(services::DeviceStore(folder.Path()).Text("CurrentStoryID"), "QY_Cover");
}

TEST_F(DeviceKeysTest, WithoutAStoreTheKeyIsOnlyLogged) {
    LogCapture log;
    BindDeviceKeys();
    Quillon::StartOrLoad::StoreDeviceKey("CurrentStoryID", "QY_Cover");
    EXPECT_TRUE(log.Mentions("CurrentStoryID = QY_Cover"));
}

} // namespace
