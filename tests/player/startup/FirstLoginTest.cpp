/*
 * Checks that the component, once attached and stepped for a frame, lowers the player's first
 * login to the next free spin date when that is earlier.
 */
#include "player/startup/FirstLogin.h"

#include <gtest/gtest.h>

#include "common/DateTimeExtension.h"
#include "player/Player.h"
#include "support/EngineTest.h"

namespace {

class FirstLoginTest : public EngineTest {};

TEST_F(FirstLoginTest, FirstLoginMovesBackToAnEarlierFreeSpinDate) {
    const common::DateTime first(2024, 5, 1, 12, 0, 0, common::DateTimeKind::Local);
    struct Case {
        common::DateTime spin;
        std::int64_t offsetMs;
        common::DateTime expected;
    };
    // In the last case the 2000 ms offset moves the compared login to 12:00:02, so a spin at
    // 12:00:01 is earlier and replaces it. With offset 0 the same spin would be later and 12:00:00
    // would stay.
    const std::vector<Case> cases{
        {first.AddHours(-1), 0, first.AddHours(-1)},
        {first.AddHours(1), 0, first},
        {first, 0, first},
        {first.AddSeconds(1), 2000, first.AddSeconds(1)}, // compared with the synced first login
    };
    for (const auto& c : cases) {
        DateTimeExtension::ServerTimeOffset().store(c.offsetMs);
        Player& player = Player::Instance();
        player.FirstLogin(first);
        player.NextFreeSpin(c.spin);
        host.CreateObject("Fix").Add<FirstLogin>();
        StepFrames(1);
        EXPECT_EQ(player.FirstLogin(), c.expected) << c.spin.ToIsoString();
    }
}

} // namespace
