#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/DeviceClock.h"
#include "common/Json.h"
#include "common/Service.h"
#include "common/TimeZone.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "player/Player.h"
#include "rewards/AdsService.h"
#include "services/Settings.h"
#include "services/ads/EmbeddedAds.h"
#include "shell/overlay/OverlayFixture.h"
#include "support/OpenDialog.h"
#include "support/TestCloud.h"

// The shipped overlay and summary offer over the embedded ads network, as start-up makes it. The
// device clock runs with the host's real time from a fixed instant, so stepping the host moves it;
// texts show their keys (no tables are loaded), so the labels read as the keys the game uses.
class AdsFixture : public OverlayFixture {
protected:
    AdsFixture() {
        common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(0));
        common::DeviceClock::SetSource([this] {
            return start.AddTicks(static_cast<std::int64_t>(host.RealTime() * common::DateTime::TicksPerSecond));
        });
        engine::Templates::Instantiate("Prefabs/ModalManager");
        Player::Instance();
    }

    // Starts the ads service; the first video loads a moment later unless `outcome` is unavailable.
    void StartAds(services::AdOutcome outcome = services::AdOutcome::Finished) {
        network = std::make_shared<services::EmbeddedAds>(outcome);
        GDPRConsent::Initialize(network, services::Settings{});
    }
    void AwaitLoad() { Advance(services::EmbeddedAds::LoadSeconds + 0.05); }
    void AwaitVideo() { Advance(services::EmbeddedAds::PlaySeconds + 0.05); }
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += 0.02) host.Step(0.02);
    }
    void CloseDialog() {
        auto* ok = dialogs::Button("ОК");
        ASSERT_NE(ok, nullptr);
        ok->Click();
        host.Step(0.02);
    }
    bool VideoOnScreen() const { return host.FindByName(services::EmbeddedAds::ScreenName) != nullptr; }

    common::DateTime Now() const { return common::DeviceClock::Now(); }
    static int Coins() { return Player::Instance().Coins(); }
    int Saves() const { return static_cast<int>(cloud.db->WritesAt("users/u1").size()); }
    common::Json LastSave() const { return common::Json::parse(cloud.db->WritesAt("users/u1").back()); }

    static inline const common::DateTime start{2024, 5, 1, 10, 0, 0, common::DateTimeKind::Utc};

    TestCloud cloud;
    std::shared_ptr<services::EmbeddedAds> network;
};

// The endings of a video that pays nothing, and the dialog that says so.
struct NoRewardCase {
    const char* name;
    services::AdOutcome outcome;
    const char* dialog;
};

inline std::vector<NoRewardCase> NoRewardCases() {
    return {{"Skipped", services::AdOutcome::Skipped, "AdSkipped"},
            {"Failed", services::AdOutcome::Failed, "AdFailure"},
            {"Unavailable", services::AdOutcome::Unavailable, "AdFailure"}};
}

inline std::string NoRewardName(const testing::TestParamInfo<NoRewardCase>& info) { return info.param.name; }
