/*
 * Runs the two camera commands inside a block and follows the camera, the fade and the block's
 * progress frame by frame. The fade command covers the screen, jumps the camera while it is
 * covered and uncovers again; the move command first lets the last speaker's portrait slide out,
 * then pans. Command() builds the block with a trace command behind the tested one, so the journal
 * shows when the block goes on. It must come before Run(), which executes the block it stored.
 */
#include "story/runtime/views/FadeToView.h"

#include "story/runtime/SceneFixture.h"
#include "story/runtime/SpeakerFixture.h"
#include "story/runtime/views/MoveToView.h"

using namespace Quillon;
using engine::Vector3;

namespace {

class FadeToViewTest : public SceneFixture {
protected:
    template <class C>
    C& Command() {
        Block& block = flowchart->AddBlock("Camera");
        auto& command = block.AddCommand<C>();
        block.AddCommand<TraceCommand>(journal, "next");
        block_ = &block;
        return command;
    }
    void Run() { ASSERT_TRUE(flowchart->ExecuteBlock(block_)); }
    Block* block_ = nullptr;
};

TEST_F(FadeToViewTest, CoversMovesAtHalfTimeUncoversAndRecordsTheView) {
    auto& command = Command<FadeToView>();
    command.targetView = holder->NPC;
    holder->NPC->viewSize = 7;
    Run();
    EXPECT_EQ(Data().viewID, "Views.NPC");
    // The fade lasts 1 s, so the jump falls at 0.5 s: at 0.45 s the camera has not moved, at 0.55
    // s it has.
    StepFrames(9, 0.05); // 0.45 s
    EXPECT_GT(FadeAlpha(), 0.9f);
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));
    StepFrames(2, 0.05); // 0.55 s
    // View and camera share x and y here, so the jump shows in z, from -10 to the view's 0.
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, 0}));
    EXPECT_EQ(camera->OrthographicSize(), 7);
    EXPECT_TRUE(journal.empty());
    StepFrames(10, 0.05); // 1.05 s
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

TEST_F(FadeToViewTest, WithoutWaitingTheBlockGoesOnAtOnce) {
    auto& command = Command<FadeToView>();
    command.targetView = holder->GG;
    command.waitUntilFinished = false;
    Run();
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
    // 1.5 s outlasts the fade: the camera still moves although the block has long gone on.
    StepFrames(30, 0.05);
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, 0}));
}

TEST_F(FadeToViewTest, WithoutCameraOrViewGoesOnWithoutMoving) {
    Command<FadeToView>();
    Run();
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
    EXPECT_EQ(FadeAlpha(), 0);
    EXPECT_FALSE(Data().viewID.has_value());
}

TEST_F(FadeToViewTest, ImporterDataSetsViewDurationAndWait) {
    FadeToView fade;
    View* view = holder->GG.Get();
    fade.LoadData({view, 2.5f, false});
    EXPECT_EQ(fade.targetView.Get(), view);
    EXPECT_EQ(fade.duration, 2.5f);
    EXPECT_FALSE(fade.waitUntilFinished);
}

TEST_F(FadeToViewTest, MoveToViewPansOverItsDurationAndRecordsTheView) {
    auto& command = Command<MoveToView>();
    engine::Placement::Of(holder->GG->GetObject()).localPosition = {4, 2, 0};
    holder->GG->viewSize = 3;
    command.targetView = holder->GG;
    command.duration = 1;
    Run();
    EXPECT_EQ(Data().viewID, "Views.GG");
    // Halfway through the 1 s pan the camera must be strictly between 0 and 4, which a jump would
    // fail.
    StepFrames(10, 0.05);
    EXPECT_GT(CameraAt().x, 0);
    EXPECT_LT(CameraAt().x, 4);
    EXPECT_TRUE(journal.empty());
    StepFrames(10, 0.05);
    EXPECT_EQ(CameraAt(), (Vector3{4, 2, 0}));
    EXPECT_EQ(camera->OrthographicSize(), 3);
    StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

TEST_F(FadeToViewTest, MoveToViewWaitsForTheLastSpeakersPortraitToSlideOut) {
    const Speaker anna = Speaker::Make(host, "Anna");
    bool written = false;
    anna.Say(written);
    StepFrames(10, 0.05);
    ASSERT_TRUE(written);
    ASSERT_EQ(anna.image->anchoredPosition, (engine::Vector2{0, -200}));

    auto& command = Command<MoveToView>();
    command.targetView = holder->GG;
    command.duration = 0.2f;
    Run();
    StepFrames(2, 0.05); // 0.1 s: the portrait is on its way out, the camera still
    EXPECT_NE(anna.image->anchoredPosition, (engine::Vector2{0, -200}));
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));
    // By 0.5 s both stages are over: 0.15 s of slide and 0.2 s of pan take 0.35 s.
    StepFrames(8, 0.05);
    EXPECT_EQ(anna.image->anchoredPosition, (engine::Vector2{0, -900}));
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, 0}));
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

TEST_F(FadeToViewTest, FadeToViewSwitchesThePortraitsOff) {
    const Speaker anna = Speaker::Make(host, "Anna");
    bool written = false;
    anna.Say(written);
    StepFrames(10, 0.05);
    ASSERT_TRUE(anna.layers->IsActiveSelf());
    Command<FadeToView>().targetView = holder->NPC;
    Run();
    // Checked before a frame runs: the portrait goes off as the command starts, not under the
    // cover at half time.
    EXPECT_FALSE(anna.layers->IsActiveSelf());
    EXPECT_EQ(ZEP::ZEPAnimator::activeView.Get(), holder->NPC.Get());
}

TEST_F(FadeToViewTest, MoveToViewWithoutViewGoesOn) {
    Command<MoveToView>();
    Run();
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));
}

} // namespace
