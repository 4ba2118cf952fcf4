/*
 * Plays lines in a left and a right dialog and checks when each text is written, where the
 * portraits and the camera are on the way, and what the animator remembers. Say starts a line, Run
 * advances frames while samples are taken, and Mark begins a new recording, so the times from
 * writtenAt, When and At count from the last Mark. The animator keeps its state in statics shared
 * by all lines, which is why loops over cases or modes call ResetStatics at the start of each
 * pass. Unless a test sets animation to false, it runs in camera mode.
 */
#include "story/runtime/say/ZEPAnimator.h"

#include "engine/tween/Tweens.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/runtime/ZEPFixture.h"

using engine::Vector2;
using ZEP::ZEPAnimator;

namespace {

// Rest and holder share their x and lie 700 apart in y, so a slide between them is purely
// vertical. Origin is neither, so a portrait found there has not been moved yet.
const Vector2 LeftRest{-300, -200}, LeftHolder{-300, -900};
const Vector2 RightRest{300, -200}, RightHolder{300, -900};
const Vector2 Origin{0, 0};

class ZEPAnimatorTest : public ZEPFixture {};

TEST_F(ZEPAnimatorTest, CameraModeFirstLinePansTowardTheDialogsSideThenSlidesThePortraitIn) {
    struct Case {
        const char* name;
        bool rightDialog, withHolder;
        float cameraX, targetX;
        // A pan takes 0.3 s and a slide 0.15 s, one after the other: 0.3 + 0.15 = 0.45, or 0.15
        // alone when the camera already stands at its target.
        double writtenAt;
    };
    const Case cases[] = {
        {"left dialog", false, true, 0, 0.6f, 0.45},      // the active view's x 1, minus 0.4
        {"right dialog", true, true, 0, 1.4f, 0.45},      // plus 0.4
        {"no holder", false, false, 0, -0.4f, 0.45},      // the screen's left whatever the view
        {"already there", false, true, 0.6f, 0.6f, 0.15}, // no pan: the portrait slides in place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZEPAnimator::ResetStatics();
        ZEPAnimator::activeView = view->GetHandle<Quillon::View>();
        camera->SetPosition({c.cameraX, 0, -10});
        Dialog& d = c.rightDialog ? right : left;
        // Undone at the end of the pass; the last case uses the same left dialog and needs its
        // holder again.
        if (!c.withHolder) d.say->holder.Reset();
        d.image->anchoredPosition = Origin;
        Mark();

        Say(d, anna);
        Run(0.6);
        const Vector2 rest = c.rightDialog ? RightRest : LeftRest;
        // Without a holder there is no place to slide from, so the portrait is expected to be
        // drawn where it already stood.
        const Vector2 from = !c.withHolder ? Origin : c.rightDialog ? RightHolder : LeftHolder;
        ASSERT_EQ(written, std::vector<std::string>{"Anna"});
        EXPECT_NEAR(writtenAt[0], c.writtenAt, Slack);
        EXPECT_TRUE(Near(camera->Position().x, c.targetX)) << camera->Position().x;
        EXPECT_TRUE(d.layersObject->IsActiveSelf());
        // The camera arrives first; only then is the portrait drawn on the holder's place and slid in.
        const double arrived = When([&](const Sample& s) { return Near(s.cameraX, c.targetX); });
        // When gives the time of the first sample that fits, or -1 if none does; At gives the
        // sample for a time.
        const double resting = When([&](const Sample& s) { return (c.rightDialog ? s.right : s.left) == rest; });
        EXPECT_NEAR(resting, c.writtenAt, Slack);
        // With no pan the camera fits its target from the first sample, so an arrival time would
        // say nothing.
        if (c.cameraX != c.targetX) {
            EXPECT_NEAR(arrived, 0.3, Slack);
            // Just before the camera arrives the text must still be missing and the portrait
            // untouched at Origin.
            EXPECT_EQ(At(arrived - 0.02).written, 0);
            EXPECT_EQ(c.rightDialog ? At(arrived - 0.02).right : At(arrived - 0.02).left, Origin);
        }
        ASSERT_EQ(drawnAt.size(), 1u);
        EXPECT_EQ(drawnAt[0].second, from);
        // 0.07 s before the end is about the middle of the 0.15 s slide; by then the fade must be
        // past 0.9 but not yet complete.
        const Sample& mid = At(resting - 0.07);
        EXPECT_GT(c.rightDialog ? mid.rightAlpha : mid.leftAlpha, 0.9f);
        EXPECT_LT(c.rightDialog ? mid.rightAlpha : mid.leftAlpha, 1.0f);
        EXPECT_FLOAT_EQ(d.Alpha(), 1);
        EXPECT_EQ(ZEPAnimator::lastCharacter.Get(), anna);
        EXPECT_EQ(ZEPAnimator::prevDialog.Get(), d.say);
        d.say->holder = d.holder->GetHandle<engine::UiRect>();
    }
    // One entry for each of the four cases, because the reset makes every line a first line again.
    EXPECT_EQ(log.Count("State = JUST_SHOW"), 4);
}

TEST_F(ZEPAnimatorTest, CameraModeAnotherSpeakerInTheOtherDialogSlidesOutPansAndSlidesIn) {
    Say(left, anna);
    Run(0.6);
    // The pan measured below starts from this position, so the first line has to be over before
    // recording begins.
    ASSERT_TRUE(Near(camera->Position().x, 0.6f));
    Mark();

    Say(right, ben);
    Run(0.8);
    ASSERT_EQ(written, std::vector<std::string>{"Ben"});
    // Slide out 0.15, pan 0.3, slide in 0.15: 0.6 s in all.
    EXPECT_NEAR(writtenAt[0], 0.6, Slack);
    EXPECT_TRUE(log.Contains("State = HIDE_AND_SHOW"));

    // Anna slides out over 0.15 s while the camera stands still.
    const double annaOut = When([](const Sample& s) { return s.left == LeftHolder; });
    EXPECT_NEAR(annaOut, 0.15, Slack);
    EXPECT_FLOAT_EQ(At(annaOut).cameraX, 0.6f);
    // Then the camera pans 0.8 towards the right over 0.3 s, Ben still out of sight.
    const double panStart = When([](const Sample& s) { return !Near(s.cameraX, 0.6f); });
    const double panEnd = When([](const Sample& s) { return Near(s.cameraX, 1.4f); });
    EXPECT_GT(panStart, annaOut);
    EXPECT_NEAR(panEnd - annaOut, 0.3, Slack);
    EXPECT_EQ(At(panEnd - 0.02).right, Origin);
    // Then Ben slides in from the right holder over 0.15 s and only then is his line written.
    const double benIn = When([](const Sample& s) { return s.right == RightRest; });
    EXPECT_NEAR(benIn - panEnd, 0.15, Slack);
    const double benWritten = When([](const Sample& s) { return s.written == 1; });
    EXPECT_GE(benWritten, benIn);
    EXPECT_LE(benWritten - benIn, Frame);
    EXPECT_EQ(drawnAt.at(0).second, RightHolder);
    EXPECT_EQ(left.image->anchoredPosition, LeftHolder);
    EXPECT_EQ(ZEPAnimator::lastCharacter.Get(), ben);
}

// Three lines in the left dialog: Anna, Anna again, then Ben. A repeated speaker costs no time,
// while a new speaker costs one slide out and one slide in, 0.15 + 0.15 = 0.30 s, with no pan
// between them because the side stays the same.
TEST_F(ZEPAnimatorTest, CameraModeSameDialogSameSpeakerShowsAtOnceAnotherSpeakerSwapsInPlace) {
    Say(left, anna);
    Run(0.6);
    Mark();

    Say(left, anna);
    EXPECT_EQ(written, std::vector<std::string>{"Anna"}); // before any frame: 0 seconds
    EXPECT_EQ(left.image->anchoredPosition, LeftRest);
    EXPECT_TRUE(log.Contains("State = NO_ANIM"));
    // The text is already out, so these frames only serve to show that nothing starts moving
    // afterwards.
    Run(0.3);
    EXPECT_FLOAT_EQ(camera->Position().x, 0.6f);
    // -1 means that no sample saw the portrait away from its rest place.
    EXPECT_EQ(When([](const Sample& s) { return s.left != LeftRest; }), -1);
    Mark();

    Say(left, ben);
    Run(0.5);
    ASSERT_EQ(written, std::vector<std::string>{"Ben"});
    EXPECT_NEAR(writtenAt[0], 0.3, Slack);
    EXPECT_NEAR(When([](const Sample& s) { return s.left == LeftHolder; }), 0.15, Slack);
    // Ben is first drawn at the holder, out of his rest place, so the picture does not change in
    // view.
    EXPECT_EQ(drawnAt.at(0).second, LeftHolder);
    EXPECT_EQ(left.image->anchoredPosition, LeftRest);
    EXPECT_FLOAT_EQ(camera->Position().x, 0.6f); // the camera stays on the dialog's side
}

TEST_F(ZEPAnimatorTest, ANarratorLineAfterASpeakerHidesThePortraitBeforeTheTextInEitherMode) {
    for (const bool cameraMode : {true, false}) {
        SCOPED_TRACE(cameraMode ? "camera mode" : "slide mode");
        ZEPAnimator::ResetStatics();
        ZEPAnimator::animation = cameraMode;
        Mark();
        Say(left, anna);
        Run(0.6);
        const float cameraX = camera->Position().x;
        Mark();

        // The narrator uses the dialog Anna spoke in, so her portrait has to leave before the text
        // appears.
        Say(left, narrator);
        EXPECT_TRUE(written.empty());
        Run(0.3);
        ASSERT_EQ(written, std::vector<std::string>{"Narrator"});
        EXPECT_NEAR(writtenAt[0], 0.15, Slack);
        const double out = When([](const Sample& s) { return s.left == LeftHolder; });
        // The text may come in the same sample that shows the portrait at its holder or up to one
        // frame later, but never earlier.
        EXPECT_GE(When([](const Sample& s) { return s.written == 1; }) - out, 0);
        EXPECT_LE(When([](const Sample& s) { return s.written == 1; }) - out, Frame);
        // A narrator line only removes a portrait; no new one is drawn.
        EXPECT_TRUE(drawnAt.empty());
        EXPECT_FLOAT_EQ(camera->Position().x, cameraX);
    }
    EXPECT_TRUE(log.Contains("State = AUTHOR_HIDE_LAST"));
    EXPECT_EQ(log.Count("HideLast"), 2);
}

// Each slide lasts 0.15 s, so the time of the text shows how many slides a line needs: none for a
// repeated speaker or a narrator with nothing to hide, one for a slide in or out alone, two for a
// change of speaker. The same speaker moving to another dialog needs just one, since the portrait
// left behind stays at rest: Anna ends at both LeftRest and RightRest.
TEST_F(ZEPAnimatorTest, SlideModeTimelines) {
    using Line = std::pair<Dialog*, Quillon::Character*>;
    struct Case {
        const char* name;
        std::vector<Line> before;
        Line line;
        double writtenAt; // 0: before any frame
        double outAt;     // when the previous portrait reaches its holder; -1 when it does not move
        Vector2 leftEnd, rightEnd;
    };
    const Case cases[] = {
        {"first line", {}, {&left, anna}, 0.15, -1, LeftRest, Origin},
        {"same speaker, same dialog", {{&left, anna}}, {&left, anna}, 0, -1, LeftRest, Origin},
        {"another speaker, same dialog", {{&left, anna}}, {&left, ben}, 0.30, 0.15, LeftRest, Origin},
        {"another speaker, another dialog", {{&left, anna}}, {&right, ben}, 0.30, 0.15, LeftHolder, RightRest},
        {"same speaker, another dialog", {{&left, anna}}, {&right, anna}, 0.15, -1, LeftRest, RightRest},
        {"narrator first", {}, {&left, narrator}, 0, -1, Origin, Origin},
        {"narrator after a speaker", {{&left, anna}}, {&left, narrator}, 0.15, 0.15, LeftHolder, Origin},
        {"narrator again", {{&left, narrator}}, {&left, narrator}, 0, -1, Origin, Origin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZEPAnimator::ResetStatics();
        ZEPAnimator::animation = false;
        // The images keep their places between cases, so both go back to Origin, which the end
        // positions use to mean never moved.
        left.image->anchoredPosition = right.image->anchoredPosition = Origin;
        for (const auto& [dialog, speaker] : c.before) Say(*dialog, speaker);
        // Lets the earlier line finish, 0.15 s at most here, so that its motion cannot leak into
        // the recording.
        Run(0.4);
        Mark();

        Say(*c.line.first, c.line.second);
        // A time of 0 means written before Say returns, not in the first frame, so it is checked
        // before Run.
        if (c.writtenAt == 0) EXPECT_EQ(written.size(), 1u);
        else EXPECT_TRUE(written.empty());
        Run(0.5);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_NEAR(writtenAt[0], c.writtenAt, Slack);
        EXPECT_EQ(left.image->anchoredPosition, c.leftEnd);
        EXPECT_EQ(right.image->anchoredPosition, c.rightEnd);
        // Watching the left side is enough, as every earlier line in the table is spoken in the
        // left dialog.
        const double out = When([](const Sample& s) { return s.left == LeftHolder; });
        if (c.outAt < 0) EXPECT_EQ(out, -1);
        else EXPECT_NEAR(out, c.outAt, Slack);
        EXPECT_EQ(camera->Position().x, 0); // slide mode never pans
        EXPECT_EQ(ZEPAnimator::lastCharacter.Get(), c.line.second);
    }
}

TEST_F(ZEPAnimatorTest, DisableAllSwitchesEveryPortraitOffAndForgetsTheLastLineOnlyInCameraMode) {
    for (const bool cameraMode : {true, false}) {
        SCOPED_TRACE(cameraMode ? "camera mode" : "slide mode");
        ZEPAnimator::ResetStatics();
        ZEPAnimator::animation = cameraMode;
        Say(left, anna);
        Run(0.6);
        Say(right, ben);
        Run(0.8);
        // Both must be on beforehand, or the checks that DisableAll switched them off would pass
        // without it doing anything. Anna's stays on even after she slid out for Ben.
        ASSERT_TRUE(left.layersObject->IsActiveSelf());
        ASSERT_TRUE(right.layersObject->IsActiveSelf());

        ZEPAnimator::DisableAll();
        EXPECT_FALSE(left.layersObject->IsActiveSelf());
        EXPECT_FALSE(right.layersObject->IsActiveSelf());
        // Slide mode keeps Ben and the right dialog as the last line, so his next line there
        // counts as a repeat.
        EXPECT_EQ(ZEPAnimator::lastCharacter.Get(), cameraMode ? nullptr : ben);
        EXPECT_EQ(ZEPAnimator::prevDialog.Get(), cameraMode ? nullptr : right.say);
        EXPECT_NE(ZEPAnimator::GetAnimData(anna), nullptr); // the records stay

        // The next line turns its portrait back on.
        Mark();
        Say(right, ben);
        Run(0.6);
        EXPECT_EQ(written.size(), 1u);
        EXPECT_TRUE(right.layersObject->IsActiveSelf());
        // Only the dialog that speaks gets its portrait back; the other stays off until it is
        // used.
        EXPECT_FALSE(left.layersObject->IsActiveSelf());
    }
    // In camera mode the line after DisableAll is a first line again.
    EXPECT_EQ(log.Count("State = JUST_SHOW"), 2);
}

TEST_F(ZEPAnimatorTest, HideLastSlidesTheLastSpeakerOutThenCompletes) {
    int done = 0;
    ZEPAnimator::HideLast([&] { ++done; });
    // With nothing to hide the completion still runs, and before the call returns, so a caller
    // waiting on it is not left hanging.
    EXPECT_EQ(done, 1); // nobody spoke yet

    Say(left, anna);
    Run(0.6);
    Mark();
    ZEPAnimator::HideLast([&] { ++done; });
    EXPECT_EQ(done, 1);
    // 0.1 s is inside the 0.15 s slide, so the portrait is on its way and the completion pending;
    // 0.2 s is past its end.
    Run(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_NE(left.image->anchoredPosition, LeftRest);
    Run(0.1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(left.image->anchoredPosition, LeftHolder);
    EXPECT_TRUE(log.Contains("Hide me (-300, -900)"));

    // Without a completion it acts only while the last line's dialog is on screen.
    left.image->anchoredPosition = LeftRest;
    left.say->GetObject().Activate(false);
    ZEPAnimator::HideLast();
    Run(0.3);
    EXPECT_EQ(left.image->anchoredPosition, LeftRest);
    left.say->GetObject().Activate(true);
    ZEPAnimator::HideLast();
    Run(0.3);
    EXPECT_EQ(left.image->anchoredPosition, LeftHolder);
}

// Extra and the dialog belong to the episode scene, while Anna outlives it. The test follows what
// the animator keeps when the scene is unloaded between frames and how Anna's record is built
// again for a dialog that still exists.
TEST_F(ZEPAnimatorTest, RecordsGoWithTheirSceneAndAPersistentSpeakerGetsAFreshOne) {
    auto& episode = host.CreateScene("Episode");
    Dialog inEpisode = MakeDialog("EpisodeDialog", 0, {-500, -900}, {-500, -100}, &episode);
    auto& extra = MakeCharacter("Extra", true, &episode);
    StepFrames(1, 0.01);
    Say(inEpisode, &extra);
    Run(0.6);
    Say(inEpisode, anna); // Anna is bound to the episode's dialog, her record outliving it
    Run(0.6);
    ASSERT_EQ(ZEPAnimator::dialogData.size(), 2u);

    // A line still sliding when its scene goes is written all the same.
    Mark();
    Say(inEpisode, &extra);
    // Only 0.05 s in, Anna's portrait is still sliding out and Extra's text is not due yet when
    // the scene goes.
    Run(0.05);
    host.UnloadScene("Episode");
    Run(0.6);
    EXPECT_EQ(written, std::vector<std::string>{"Extra"});

    // Extra went with the scene and Anna's record pointed into its dialog, so neither is kept.
    // Records whose speaker and dialog both still exist survive this call.
    ZEPAnimator::DisableAll();
    EXPECT_TRUE(ZEPAnimator::dialogData.empty());
    EXPECT_EQ(ZEPAnimator::prevDialog.Get(), nullptr);
    EXPECT_EQ(ZEPAnimator::lastCharacter.Get(), nullptr);
    int done = 0;
    ZEPAnimator::HideLast([&] { ++done; });
    EXPECT_EQ(done, 1);

    Mark();
    Say(left, anna);
    ASSERT_NE(ZEPAnimator::GetAnimData(anna), nullptr);
    // The new record is filled from the left dialog as soon as the line is said, with no frame in
    // between.
    EXPECT_EQ(ZEPAnimator::GetAnimData(anna)->cde.Get(), left.layers);
    EXPECT_EQ(ZEPAnimator::GetAnimData(anna)->characterPos, LeftRest);
    Run(0.6);
    EXPECT_EQ(written, std::vector<std::string>{"Anna"});
    // Once for the episode's dialog and once more here, after her first record was dropped.
    EXPECT_EQ(log.Count("Added Anna"), 2);
}

TEST_F(ZEPAnimatorTest, ALineIsWrittenWhenTheCameraGoesMidPanOrTheDialogHasNoPortrait) {
    Say(left, anna);
    // The pan lasts 0.3 s, so the camera is destroyed a third of the way through. The line must
    // still reach its slide and its text.
    Run(0.1);
    camera->GetObject().Destroy();
    Run(0.6);
    EXPECT_EQ(written, std::vector<std::string>{"Anna"});
    EXPECT_EQ(left.image->anchoredPosition, LeftRest);

    // A speaker first seen in a dialog without a portrait keeps no record: its lines go at once.
    ZEPAnimator::animation = false;
    Dialog bare = MakeDialog("Bare", 0, {0, -900}, {0, -200});
    bare.say->dialogElements.Reset();
    ZEPAnimator::Clear();
    Mark();
    Say(bare, ben);
    EXPECT_EQ(written, std::vector<std::string>{"Ben"});
    EXPECT_EQ(ZEPAnimator::GetAnimData(ben), nullptr);
    Say(left, ben); // a portrait later on changes nothing for him
    EXPECT_EQ(written.size(), 2u);
    int done = 0;
    // Ben spoke last but has no record, so there is no portrait to wait for and the completion
    // runs at once.
    ZEPAnimator::HideLast([&] { ++done; });
    EXPECT_EQ(done, 1);

    // A line without a dialog is written too.
    ZEPAnimator::ShowMeTheMoney(nullptr, anna, nullptr, ZEP::ZEPAnimationType::SHOWTIME, [&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST_F(ZEPAnimatorTest, TheRecordTakesItsPlacesFromTheDialogOrTheCharactersPointAndFollowsItToAnotherDialog) {
    auto& point = host.CreateObject("AnnaPoint");
    point.Add<engine::UiRect>().anchoredPosition = {-100, -150};
    // Set before Anna's first line, since her record takes its places when it is created.
    anna->PointMove = point.GetHandle();

    Say(left, ben);
    Say(left, anna);
    // The pointer is read again after Ben changes dialogs below, which works because his record is
    // updated in place and not replaced.
    const auto* ben_ = ZEPAnimator::GetAnimData(ben);
    ASSERT_NE(ben_, nullptr);
    EXPECT_EQ(ben_->characterPos, LeftRest);
    EXPECT_EQ(ben_->holderPos, LeftHolder);
    EXPECT_EQ(ben_->characterScale, (Vector2{0.8f, 0.8f}));
    EXPECT_EQ(ben_->characterColor.a, 0.5f);
    EXPECT_EQ(ben_->rt.Get(), left.image);
    EXPECT_EQ(ben_->drawer.Get(), ben->CharacterDrawer());
    const auto* anna_ = ZEPAnimator::GetAnimData(anna);
    EXPECT_EQ(anna_->characterPos, (Vector2{-100, -150}));
    EXPECT_EQ(anna_->holderPos, (Vector2{-100, -900})); // straight below her place, at the holder's height
    EXPECT_TRUE(log.Contains("Added Anna"));

    // Lets the two lines above finish before Ben speaks in the other dialog.
    Run(1);
    Say(right, ben);
    EXPECT_EQ(ben_->cde.Get(), right.layers);
    EXPECT_EQ(ben_->rt.Get(), right.image);
    EXPECT_EQ(ben_->ci.Get(), right.picture);
    EXPECT_EQ(ben_->characterPos, RightRest);
    EXPECT_EQ(ben_->holderPos, RightHolder);
    // Still one entry: moving to the right dialog rewrites the record and adds none.
    EXPECT_EQ(log.Count("Added Ben"), 1);
}

TEST_F(ZEPAnimatorTest, AStoryScenesCatalogueStartForgetsTheLastLine) {
    Say(left, anna);
    Run(0.6);
    ASSERT_EQ(ZEPAnimator::lastCharacter.Get(), anna);
    host.CreateObject("STORY_DB").Add<StoryDB>();
    // The component was only added above; the last line is forgotten when it starts, which takes a
    // frame.
    StepFrames(1, 0.01);
    EXPECT_EQ(ZEPAnimator::lastCharacter.Get(), nullptr);
    EXPECT_EQ(ZEPAnimator::prevDialog.Get(), nullptr);
    // Only the memory of the last line is cleared; Anna's record stays usable for her next line.
    EXPECT_NE(ZEPAnimator::GetAnimData(anna), nullptr);
}

} // namespace
