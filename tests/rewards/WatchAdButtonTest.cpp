/*
 * Plays the rewarded-video button through its whole cycle: waiting for a video, paying for it, and
 * cooling down for an hour after the second one. A test starts the ads service and lets a video
 * load, then writes NextWatchAd into the player record before the overlay is built, because the
 * button takes its state from that record when it starts. From there the stepped host moves both
 * the frames and the device clock, and the tests read the label, the counter, the coins and the
 * saves.
 */
#include "rewards/WatchAdButton.h"

#include <gtest/gtest.h>

#include "rewards/AdsFixture.h"
#include "support/SummerTime.h"

using common::DateTime;

namespace {

class WatchAdButtonTest : public AdsFixture {
protected:
    // The overlay with the record's NextWatchAd `minutes` after the instant its button starts (one
    // frame from now), on the device's clock.
    UIOverlay& OverlayWithCooldown(double minutes) {
        // The extra 0.02 s is used up by the frame in which the button starts. With 30 minutes the
        // record lies 1800.02 s ahead, exactly 1800 s remain at the start, and one more tick
        // leaves 1799.98 s, shown as 00:29:59.
        Player::Instance().NextWatchAd(Now().AddTicks(
            static_cast<std::int64_t>(minutes * DateTime::TicksPerMinute + 0.02 * DateTime::TicksPerSecond)));
        return MakeOverlay();
    }
    // The game in the background for `seconds` (no ticks meanwhile), then one frame.
    void Away(double seconds) {
        // Scale 0 stops the ticks while real time, and so the device clock, runs on. It must be
        // back at 1 before the last frame, or the button would not notice the time that passed.
        // The clock moves by `seconds` plus 0.02 in all.
        host.SetTimeScale(0);
        host.Step(seconds);
        host.SetTimeScale(1);
        host.Step(0.02);
    }
    // Negative once the moment has passed. The argument has to be in UTC, since it is measured
    // against NowUtc; a local date would be off by the zone's offset.
    double SecondsUntil(const DateTime& utc) const {
        return static_cast<double>(utc.TicksSince(common::DeviceClock::NowUtc())) / DateTime::TicksPerSecond;
    }
    engine::UiButton& AdButton(UIOverlay& overlay) { return Button(overlay, "WatchAdButton/Button"); }
    std::string Label(UIOverlay& overlay) {
        return Part(overlay, "Content/WatchAdButton/Button/Label").Get<engine::UiText>()->Text();
    }
    std::string Counter(UIOverlay& overlay) {
        return Part(overlay, "Content/WatchAdButton/Counter").Get<engine::UiText>()->Text();
    }
    // Presses the button and lets its video play to the end.
    void Watch(UIOverlay& overlay) {
        // A failed assertion here leaves just this helper, and the calling test goes on. The frame
        // after the press lets the video's screen appear before it is looked for.
        ASSERT_TRUE(AdButton(overlay).Click());
        host.Step(0.02);
        EXPECT_TRUE(VideoOnScreen());
        AwaitVideo();
        EXPECT_FALSE(VideoOnScreen());
    }
};

struct StateCase {
    const char* name;
    bool loaded;
    double minutesToNext; // NextWatchAd relative to now; 0 is "at"
    const char* label;    // after the start and one tick
    const char* counter;
    bool usable;
};

class WatchAdStateTable : public WatchAdButtonTest, public testing::WithParamInterface<StateCase> {};

TEST_P(WatchAdStateTable, StartsFromTheRecordAndTheVideo) {
    const auto& c = GetParam();
    StartAds(c.loaded ? services::AdOutcome::Finished : services::AdOutcome::Unavailable);
    // The load comes before the overlay, so a loaded row has its video ready when the button
    // starts; in the unavailable rows the same wait passes with nothing loaded.
    AwaitLoad();
    UIOverlay& overlay = OverlayWithCooldown(c.minutesToNext);
    host.Step(0.02);
    EXPECT_EQ(Label(overlay), c.label);
    EXPECT_EQ(Counter(overlay), c.counter);
    EXPECT_EQ(AdButton(overlay).CanBeClicked(), c.usable);
}

// A running cooldown outranks a missing video: both rows 30 minutes ahead read the same, loaded or
// not. The dashes appear when the wait is over but there is nothing to play. The 300-minute row is
// cut to 60 minutes at the start, and one tick later 3599.98 s show as 00:59:59.
INSTANTIATE_TEST_SUITE_P(Ads, WatchAdStateTable,
                         testing::Values(StateCase{"LoadedAfter", true, -5, "Ads", "00:00:00", true},
                                         StateCase{"LoadedAt", true, 0, "Ads", "00:00:00", true},
                                         StateCase{"LoadedBefore", true, 30, "AdsCooldown", "00:29:59", false},
                                         StateCase{"NotLoadedAfter", false, -5, "AdsError", "-:-:-", false},
                                         // The wait is over with no video: the button waits for one to load.
                                         StateCase{"NotLoadedAt", false, 0, "AdsError", "-:-:-", false},
                                         StateCase{"NotLoadedBefore", false, 30, "AdsCooldown", "00:29:59", false},
                                         // Stamped by a clock five hours fast: no longer than one cooldown.
                                         StateCase{"FarAheadIsCapped", true, 300, "AdsCooldown", "00:59:59", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchAdButtonTest, ACooldownStampedFarAheadIsStoredCapped) {
    StartAds();
    AwaitLoad();
    OverlayWithCooldown(300);
    // Exact equality holds because the clock has not moved since the start frame that capped the
    // date. Writing the cap to the record fixes the end of the wait; a cap worked out afresh at
    // each start would keep sliding ahead with the clock.
    EXPECT_EQ(Player::Instance().NextWatchAd(), Now().AddHours(1));
    EXPECT_TRUE(log.Mentions("lies more than one cooldown ahead"));
}

TEST_F(WatchAdButtonTest, TwoVideosPayTwiceThenTheCooldownIsSavedWithTheCoins) {
    StartAds();
    AwaitLoad();
    UIOverlay& overlay = OverlayWithCooldown(-1);
    const int coins = Coins();
    const int saves = Saves();

    Watch(overlay);
    EXPECT_EQ(Coins(), coins + 2);
    EXPECT_EQ(Player::Instance().AdWatched(), 1);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(LastSave()["adWatched"], 1);
    // Playing a video uses it up, so even with no cooldown the button has to wait for another load
    // before the second press.
    EXPECT_EQ(Counter(overlay), "-:-:-") << "the next video is still loading";
    AwaitLoad();
    EXPECT_EQ(Label(overlay), "Ads");

    Watch(overlay);
    EXPECT_EQ(Coins(), coins + 4);
    EXPECT_EQ(Saves(), saves + 2) << "one save per reward";
    const DateTime next = Player::Instance().NextWatchAd();
    // The second reward sets the count back to 0 and starts the cooldown, so the next pair begins
    // from nothing once the hour is over.
    EXPECT_EQ(Player::Instance().AdWatched(), 0);
    EXPECT_EQ(LastSave()["coins"], coins + 4);
    EXPECT_EQ(LastSave()["adWatched"], 0);
    EXPECT_EQ(LastSave()["NextWatchAd"], next.ToIsoString()) << "the cooldown travels in the coins' save";
    // The hour is counted from the payment, and AwaitVideo runs on a few frames after it, so
    // slightly less than 3600 s may remain.
    EXPECT_GT(SecondsUntil(next.ToUniversalTime()), 3599);
    EXPECT_LE(SecondsUntil(next.ToUniversalTime()), 3600);

    host.Step(0.02);
    EXPECT_EQ(Label(overlay), "AdsCooldown");
    EXPECT_EQ(Counter(overlay), "00:59:59");
    EXPECT_FALSE(AdButton(overlay).CanBeClicked());

    // Less than an hour was left, so this passes the end. "Ads" also needs a loaded video, which
    // has arrived in the meantime.
    Away(3600);
    EXPECT_EQ(Label(overlay), "Ads");
    EXPECT_EQ(Counter(overlay), "00:00:00");
    EXPECT_TRUE(AdButton(overlay).CanBeClicked());
}

TEST_F(WatchAdButtonTest, AZoneChangeDuringTheCooldownNeitherShortensNorLengthensIt) {
    StartAds();
    AwaitLoad();
    // One video already counted makes the next the second of the pair, so a single Watch starts
    // the cooldown.
    Player::Instance().AdWatched(1);
    UIOverlay& overlay = OverlayWithCooldown(-1);
    Watch(overlay);
    const DateTime end = Player::Instance().NextWatchAd().ToUniversalTime();
    Away(600);
    const std::string counter = Counter(overlay);
    // Just under 3600 s less 600.02 s leaves a little below 50 minutes. The seconds are not
    // compared, as they depend on how far AwaitVideo ran past the payment.
    EXPECT_EQ(counter.substr(0, 5), "00:49");

    // Three zones east: the record's local date reads three hours later, the instant is the same.
    common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(180));
    host.Step(0.02);
    EXPECT_EQ(Counter(overlay), counter);
    // A new button (the next scene's overlay) reads the same wait from the record.
    overlay.GetObject().Destroy();
    host.Step(0.02);
    UIOverlay& next = MakeOverlay();
    EXPECT_EQ(Counter(next), counter);
    // Starting a button in another zone must not stamp the record anew, or each scene change would
    // move the end of the wait.
    EXPECT_EQ(Player::Instance().NextWatchAd().ToUniversalTime(), end);
    // Away adds its own frame, so this stops 0.08 s short of the end; the next call moves 0.12 s
    // and lands 0.04 s past it.
    Away(SecondsUntil(end) - 0.1);
    EXPECT_FALSE(AdButton(next).CanBeClicked());
    Away(0.1);
    EXPECT_TRUE(AdButton(next).CanBeClicked());
}

TEST_F(WatchAdButtonTest, AClockChangeWithinTheCooldownDoesNotLengthenIt) {
    // The clocks go forward half an hour into the window: the wall clock gains an hour, time does not.
    common::DeviceClock::SetZone(std::make_shared<SummerTimeFrom>(start.AddMinutes(30)));
    StartAds();
    AwaitLoad();
    Player::Instance().AdWatched(1);
    UIOverlay& overlay = OverlayWithCooldown(-1);
    Watch(overlay);
    host.Step(0.02);
    EXPECT_EQ(Counter(overlay), "00:59:59");
    // Converting to UTC takes out the hour the zone gains midway, so the time spent away is the
    // real remainder of the cooldown.
    Away(SecondsUntil(Player::Instance().NextWatchAd().ToUniversalTime()) + 0.05);
    EXPECT_TRUE(AdButton(overlay).CanBeClicked());
}

// How a video that pays nothing ends: the dialog that says so, nothing paid or saved, and the button
// left to be pressed again.
class WatchAdFailureTable : public WatchAdButtonTest, public testing::WithParamInterface<NoRewardCase> {};

TEST_P(WatchAdFailureTable, PaysNothingSaysSoAndOffersTheNextVideoOnceItLoads) {
    const auto& c = GetParam();
    StartAds(c.outcome);
    AwaitLoad();
    UIOverlay& overlay = OverlayWithCooldown(0);
    host.Step(0.02);
    if (c.outcome == services::AdOutcome::Unavailable) {
        // No video ever loads: the button says so and takes no press.
        EXPECT_EQ(Label(overlay), "AdsError");
        EXPECT_FALSE(AdButton(overlay).CanBeClicked());
        // With no press there is no dialog, so this row's `dialog` value goes unchecked here.
        return;
    }
    const int coins = Coins();
    const int saves = Saves();
    ASSERT_TRUE(AdButton(overlay).Click());
    AwaitVideo();
    EXPECT_TRUE(dialogs::Shows(c.dialog));
    CloseDialog();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Saves(), saves);
    // A video that pays nothing does not count towards the two that start a cooldown.
    EXPECT_EQ(Player::Instance().AdWatched(), 0);
    AwaitLoad();
    EXPECT_TRUE(AdButton(overlay).CanBeClicked());
}

INSTANTIATE_TEST_SUITE_P(Ads, WatchAdFailureTable, testing::ValuesIn(NoRewardCases()), NoRewardName);

TEST_F(WatchAdButtonTest, ADuplicateFinishedNoticePaysOnce) {
    StartAds();
    AwaitLoad();
    UIOverlay& overlay = OverlayWithCooldown(-1);
    const int coins = Coins();
    Watch(overlay);
    // The press was settled by the notice that paid. Both notices raised here come with no press
    // pending, so neither coins nor count may move.
    network->Finished.Raise();
    network->Skipped.Raise();
    EXPECT_EQ(Coins(), coins + 2);
    EXPECT_EQ(Player::Instance().AdWatched(), 1);
    EXPECT_EQ(dialogs::Open(), nullptr) << "a late notice of another kind reports nothing either";
}

TEST_F(WatchAdButtonTest, AVideoThatEndsAfterItsButtonWentPaysNothingAndBreaksNothing) {
    StartAds();
    AwaitLoad();
    UIOverlay& overlay = OverlayWithCooldown(-1);
    const int coins = Coins();
    ASSERT_TRUE(AdButton(overlay).Click());
    // The overlay goes while the video is still playing, so the finish arrives with no button left
    // to pay for it.
    overlay.GetObject().Destroy();
    AwaitVideo();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Player::Instance().AdWatched(), 0);
}

TEST_F(WatchAdButtonTest, ALanguageSwitchTranslatesTheLabelOnShow) {
    engine::Localization::SetLanguageEntries("English", {{"AdsCooldown", "Next video in"}});
    engine::Localization::SetLanguageEntries("Russian", {{"AdsCooldown", "Следующее видео через"}});
    engine::Localization::UseLanguage("English");
    StartAds();
    AwaitLoad();
    UIOverlay& overlay = OverlayWithCooldown(30);
    EXPECT_EQ(Label(overlay), "Next video in");
    engine::Localization::SetLanguage("Russian");
    // No frame is stepped after the switch, so the label has to change within SetLanguage itself
    // and not on a later tick.
    EXPECT_EQ(Label(overlay), "Следующее видео через");
}

TEST_F(WatchAdButtonTest, AVideoThatPaysNothingLeavesTheButtonWaitingForTheNextToLoad) {
    for (const auto outcome : {services::AdOutcome::Skipped, services::AdOutcome::Failed}) {
        StartAds(outcome);
        AwaitLoad();
        UIOverlay& overlay = OverlayWithCooldown(-1);
        ASSERT_EQ(Label(overlay), "Ads");
        ASSERT_TRUE(AdButton(overlay).Click());
        // Brings the video on screen; without this frame the loop below could end before it began.
        // The loop then stops as soon as the screen is gone, where AwaitVideo would run on into
        // the loading of the next video and could miss the waiting state.
        host.Step(0.02);
        while (VideoOnScreen()) host.Step(0.02);
        CloseDialog();
        EXPECT_EQ(Label(overlay), "AdsError");
        EXPECT_EQ(Counter(overlay), "-:-:-");
        EXPECT_FALSE(AdButton(overlay).CanBeClicked());
        AwaitLoad();
        EXPECT_EQ(Label(overlay), "Ads");
        EXPECT_TRUE(AdButton(overlay).CanBeClicked());
        // Takes this pass's button away before StartAds puts a new network in place for the next
        // outcome.
        overlay.GetObject().Destroy();
        host.Step(0.02);
    }
}

TEST_F(WatchAdButtonTest, WithoutAnAdsServiceTheButtonWaitsAndAPressSaysNoVideo) {
    UIOverlay& overlay = OverlayWithCooldown(-1);
    host.Step(0.02);
    EXPECT_EQ(Counter(overlay), "-:-:-");
    EXPECT_FALSE(AdButton(overlay).CanBeClicked());
    // The button cannot be clicked in this state, so the component's method is called directly to
    // show that it answers a missing service with a dialog.
    overlay.GetObject().FindDescendant("Content/WatchAdButton")->Get<WatchAdButton>()->WatchRewardedAd();
    host.Step(0.02);
    EXPECT_TRUE(dialogs::Shows("AdFailure"));
}

} // namespace
