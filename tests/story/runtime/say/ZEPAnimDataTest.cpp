/*
 * Exercises one portrait record directly, without the animator, checking what its tweens leave on
 * the image and that their completions still run when the target is gone. A record is filled from
 * the fixture's left dialog, an operation is started, and Run() moves simulated time forward
 * before the result is read. Operations of 0 seconds or on empty handles are read straight away,
 * with no Run() between.
 */
#include "story/runtime/say/ZEPAnimData.h"

#include "story/runtime/ZEPFixture.h"

using engine::Colour;
using engine::Vector2;
using ZEP::ZEPAnimData;

namespace {

class ZEPAnimDataTest : public ZEPFixture {
protected:
    ZEPAnimData Record() {
        ZEPAnimData r;
        r.rt = left.image->GetHandle<engine::UiRect>();
        r.ci = left.picture->GetHandle<engine::UiImage>();
        r.cde = left.layers->GetHandle<CharacterDialogElements>();
        r.SetAnchoredPos({-300, -200});
        r.SetHolderPos({-300, -900});
        r.characterScale = {0.8f, 0.8f};
        // The half-transparent colour lets the tests tell a reset (0.5) from a finished fade (0).
        r.characterColor = {1, 1, 1, 0.5f};
        return r;
    }
};

TEST_F(ZEPAnimDataTest, ColourAndAlphaTweensCompleteThenResetTheImageWhenAsked) {
    const ZEPAnimData r = Record();
    std::vector<std::string> order;
    left.image->anchoredPosition = {5, 5};
    left.image->localScale = {2, 2, 2};
    r.SetAlpha(0.1f, 0, true, [&] {
        order.push_back("done");
        EXPECT_EQ(left.picture->colour.a, 0); // the completion sees the faded image, then it is reset
    });
    Run(0.05);
    EXPECT_GT(left.picture->colour.a, 0);
    EXPECT_LT(left.picture->colour.a, 0.5f);
    Run(0.07);
    EXPECT_EQ(order, std::vector<std::string>{"done"});
    EXPECT_EQ(left.picture->colour, (Colour{1, 1, 1, 0.5f}));
    EXPECT_EQ(left.image->anchoredPosition, (Vector2{-300, -200}));
    // The recorded scale has two components, so the reset leaves z at 0 instead of the 2 set
    // above.
    EXPECT_EQ(left.image->localScale, (engine::Vector3{0.8f, 0.8f, 0}));
    EXPECT_TRUE(log.Contains("Anim alpha"));
    EXPECT_TRUE(log.Contains("Anim reset"));

    r.SetColor(0.1f, {1, 0, 0, 1}, false, [&] { order.push_back("red"); });
    Run(0.12);
    EXPECT_EQ(order.back(), "red");
    EXPECT_EQ(left.picture->colour, (Colour{1, 0, 0, 1}));
    EXPECT_TRUE(log.Contains("Anim color"));
}

TEST_F(ZEPAnimDataTest, EveryOperationCompletesWhenWhatItMovesIsGone) {
    ZEPAnimData r = Record();
    int done = 0;
    r.Show(
        0, [&] { ++done; }, [&] { ++done; }); // 0 seconds: drawn and done before returning
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(left.layersObject->IsActiveSelf());
    EXPECT_EQ(left.image->anchoredPosition, (Vector2{-300, -200}));

    r.Show(0.15f, nullptr, [&] { ++done; });
    Run(0.05);
    // At 0.05 s of a 0.15 s slide the target disappears, yet the completion must still arrive or a
    // caller waiting on it would hang.
    left.say->GetObject().Destroy(); // the dialog goes mid-slide
    Run(0.2);
    EXPECT_EQ(done, 3);

    const ZEPAnimData empty;
    empty.Show(0.15f, nullptr, [&] { ++done; });
    empty.Hide(0.15f, [&] { ++done; });
    empty.SetAlpha(0.15f, 0, true, [&] { ++done; });
    empty.SetColor(0.15f, {}, false, [&] { ++done; });
    EXPECT_EQ(done, 7);
}

} // namespace
