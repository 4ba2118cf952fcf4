/*
 * Takes a rewarded-video offer from its prefab through whole ad cycles, then compares the player's
 * coins and saves with the offer's own state. The tests start the ads and wait for the load before
 * MakeOffer, then press the offer's button and let the video end. An ending either pays and
 * shrinks the offer away, fails and offers again, or finds the offer already destroyed.
 */
#include "rewards/AdsStories.h"

#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "rewards/AdsFixture.h"

namespace {

class AdsStoriesTest : public AdsFixture {
protected:
    // The shipped offer, on show and pulsing.
    AdsStories& MakeOffer() {
        auto& offer = *engine::Templates::Instantiate("Prefabs/AdsStories").Get<AdsStories>();
        host.Step(0.02);
        return offer;
    }
};

TEST_F(AdsStoriesTest, AWatchedVideoPaysOnceAndTheOfferShrinksAway) {
    StartAds();
    AwaitLoad();
    AdsStories& offer = MakeOffer();
    auto* rect = offer.GetObject().Get<engine::UiRect>();
    Advance(0.5);
    EXPECT_LT(rect->localScale.x, 1.0f) << "it pulses while on offer";
    // Together with the check above, this holds the pulse between PulseScale, which it may reach,
    // and 1, which it must have left after half a second.
    EXPECT_GE(rect->localScale.x, AdsStories::PulseScale);
    const int coins = Coins();
    const int saves = Saves();

    ASSERT_TRUE(offer.OfferButton()->Click());
    EXPECT_FALSE(offer.OfferButton()->CanBeClicked()) << "one press per video";
    AwaitVideo();
    EXPECT_EQ(Coins(), coins + AdsStories::Reward);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_TRUE(offer.Paid());
    // Raised by hand with no new press behind it, so the total must stay one Reward above the
    // start.
    network->Finished.Raise(); // a duplicate notice
    EXPECT_EQ(Coins(), coins + AdsStories::Reward);

    // The extra 0.05 s carries the clock past the end of the shrink, where the scale must be
    // exactly zero and not merely close to it.
    Advance(AdsStories::ShrinkSeconds + 0.05);
    EXPECT_FALSE(offer.GetObject().IsActiveSelf());
    EXPECT_EQ(rect->localScale.x, 0.0f);
}

class AdsStoriesFailureTable : public AdsStoriesTest, public testing::WithParamInterface<NoRewardCase> {};

TEST_P(AdsStoriesFailureTable, PaysNothingSaysSoAndOffersAgainASecondLater) {
    const auto& c = GetParam();
    StartAds(c.outcome);
    AwaitLoad();
    AdsStories& offer = MakeOffer();
    const int coins = Coins();
    ASSERT_TRUE(offer.OfferButton()->Click());
    AwaitVideo();
    EXPECT_TRUE(dialogs::Shows(c.dialog));
    CloseDialog();
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(offer.Paid());
    Advance(AdsStories::RetrySeconds);
    EXPECT_TRUE(offer.OfferButton()->CanBeClicked());
    EXPECT_TRUE(offer.GetObject().IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsStoriesFailureTable, testing::ValuesIn(NoRewardCases()), NoRewardName);

TEST_F(AdsStoriesTest, AnOfferGoneBeforeItsVideoEndsPaysNothingAndBreaksNothing) {
    StartAds();
    AwaitLoad();
    AdsStories& offer = MakeOffer();
    const int coins = Coins();
    ASSERT_TRUE(offer.OfferButton()->Click());
    // The offer must not be touched after this, so the check reads only the player's coins.
    offer.GetObject().Destroy();
    AwaitVideo();
    EXPECT_EQ(Coins(), coins);
}

TEST_F(AdsStoriesTest, ThePlainAdShowsNothingAndEitherTypeAnswersForRewardedVideos) {
    StartAds();
    auto ads = Service<IAdsService>::Get();
    ASSERT_TRUE(ads);
    EXPECT_TRUE(log.Contains("ad initialized"));
    EXPECT_FALSE(ads->IsLoaded(AdType::Intrestitial));
    AwaitLoad();
    // Only a rewarded video was waited for, yet the other type now reports loaded too; ShowAd
    // still does no more here than log.
    EXPECT_TRUE(ads->IsLoaded(AdType::Intrestitial));
    ads->ShowAd();
    host.Step(0.02);
    EXPECT_FALSE(VideoOnScreen());
    EXPECT_TRUE(log.Contains("Show ads"));
}

} // namespace
