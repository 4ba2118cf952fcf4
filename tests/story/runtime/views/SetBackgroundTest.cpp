/*
 * Runs a background command inside a flowchart block and checks what shows on screen, what the
 * record keeps and when the block moves on. Each test builds a block with Command, starts it with
 * Run and steps the frames by hand, so fades are measured in simulated time. The trace behind the
 * background command writes to the journal, and that entry is the sign that the block continued.
 * The fixture remembers the block built last, and that is the one Run starts.
 */
#include "story/runtime/views/SetBackground.h"

#include "story/assets/current/Story.h"
#include "story/runtime/SceneFixture.h"
#include "story/runtime/SpeakerFixture.h"
#include "story/runtime/say/ZEPAnimator.h"

using namespace Quillon;
using engine::Vector3;

namespace {

class SetBackgroundTest : public SceneFixture {
protected:
    // A block: the background command, then a trace that shows when the block went on.
    SetBackground& Command(const std::string& name, BackgroundAnim anim, engine::Handle<View> view,
                           bool cutscene = false) {
        // The counter keeps block names apart when one test adds several: Scene0, then Scene1.
        Block& block = flowchart->AddBlock("Scene" + std::to_string(blocks_++));
        auto& command = block.AddCommand<SetBackground>();
        command.background = name;
        command.BackgroundAnim = anim;
        command.targetView = view;
        command.IsCutscene = cutscene;
        block.AddCommand<TraceCommand>(journal, "next");
        block_ = &block;
        return command;
    }
    void Run() { ASSERT_TRUE(flowchart->ExecuteBlock(block_)); }
    // Any entry counts, and neither Command nor Run empties the journal, so a test that checks a
    // second block has to clear it first.
    bool WentOn() const { return !journal.empty(); }

    int blocks_ = 0;
    Block* block_ = nullptr;
};

TEST_F(SetBackgroundTest, WithoutFadeSwitchesRecordsAndFramesInTheSameFrame) {
    Command("Park", BackgroundAnim::None, holder->GG);
    Run();
    EXPECT_TRUE(WentOn());
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Name(), "Park");
    EXPECT_EQ(Data().BackgroundID, "Park");
    EXPECT_EQ(Data().viewID, "Views.GG");
    EXPECT_EQ(CameraAt(), (Vector3{3, 0, 0}));
    EXPECT_EQ(camera->OrthographicSize(), 4);
    EXPECT_EQ(ZEP::ZEPAnimator::activeView.Get(), holder->GG.Get());
    EXPECT_EQ(FadeAlpha(), 0);
}

TEST_F(SetBackgroundTest, WithFadeCoversSwitchesAndUncoversInTwoHalves) {
    auto& command = Command("Park", BackgroundAnim::Fade, holder->NPC);
    command.fadeColor = {1, 1, 1, 1};
    Run();
    EXPECT_FALSE(WentOn());
    const double dt = 0.05;
    StepFrames(3, dt); // 0.15 s
    EXPECT_GT(FadeAlpha(), 0);
    EXPECT_LT(FadeAlpha(), 1);
    EXPECT_EQ(Shown(), nullptr) << "nothing switches while the screen is being covered";
    EXPECT_EQ(CameraManager::Instance()->ScreenFadeTexture()->colour, (engine::Colour{1, 1, 1, 1}));
    EXPECT_EQ(CameraManager::Instance()->ScreenFadeTexture()->width, 32);

    StepFrames(4, dt); // 0.35 s: covered, switched behind it
    EXPECT_FLOAT_EQ(FadeAlpha(), 1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(CameraAt(), (Vector3{-3, 0, 0}));
    EXPECT_FALSE(WentOn());

    StepFrames(6, dt); // 0.65 s
    EXPECT_GT(FadeAlpha(), 0);
    EXPECT_FALSE(WentOn());
    // The background switched by 0.35 s, but the command stays busy through the second half and
    // holds its block back.
    EXPECT_TRUE(command.IsExecuting());
    StepFrames(1, dt); // 0.70 s: uncovered, the command continues; its block moves on at the next frame
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
    // A tiny step gives the block the frame it needs to move on while adding almost nothing to the
    // fade time.
    StepFrames(1, 0.001);
    EXPECT_TRUE(WentOn());
}

TEST_F(SetBackgroundTest, LeavingTheSceneWhileTheScreenIsBeingCoveredLeavesItClear) {
    Command("Park", BackgroundAnim::Fade, holder->NPC);
    Run();
    StepFrames(3, 0.05); // within the first half
    ASSERT_GT(FadeAlpha(), 0);
    // The source accepts any scene name and adds nothing to the scene, so the load succeeds
    // without scene files.
    host.SetSceneSource([](const std::string&, engine::Scene&) { return true; });
    ASSERT_TRUE(host.LoadScene("menuNew"));
    StepFrames(20, 0.05); // well past both halves
    EXPECT_EQ(FadeAlpha(), 0) << "nothing of the scene that went is left to uncover the screen";
    EXPECT_FALSE(CameraManager::Instance()->Overlay().IsFading());
}

TEST_F(SetBackgroundTest, CutsceneKeysAreAddedOncePerEpisodeAndPerVariant) {
    Command("Park", BackgroundAnim::None, holder->GG, true);
    Run();
    // The second run of the same block in the same episode finds its key already there, so one key
    // is expected and not two.
    Run();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"ep0:Park"}));

    Record().AddProgress(); // the next episode
    // With the variable set, a single run adds two keys: the plain "ep1:room" and the variant
    // "ep1:room:Mood:Dark".
    SerializedVariable::SetValue("Mood", "Dark", "Quillon.StringVariable", Story::RunningVariables());
    Command("room", BackgroundAnim::None, holder->GG, true);
    Run();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"ep0:Park", "ep1:room", "ep1:room:Mood:Dark"}));

    Command("Park", BackgroundAnim::None, holder->GG, false);
    Run();
    EXPECT_EQ(Keys().size(), 3u) << "a plain background unlocks nothing";
}

TEST_F(SetBackgroundTest, MissingViewOrHolderIsLoggedAndTheBlockGoesOn) {
    // A value set beforehand tells a record that was left alone from one that was emptied.
    Data().viewID = "Views.AUTHOR";
    Command("Park", BackgroundAnim::None, {});
    Run();
    EXPECT_TRUE(WentOn());
    ASSERT_NE(Shown(), nullptr) << "the background still shows";
    EXPECT_EQ(Data().viewID, "Views.AUTHOR") << "the last view shown stays recorded";
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));
    EXPECT_TRUE(log.Mentions("no target view"));

    // Without this the entry of the first block would make WentOn true before the second block has
    // run.
    journal.clear();
    const auto view = holder->GG; // the holder is gone once destroyed
    holder->GetObject().Destroy();
    StepFrames(1);
    Command("Room", BackgroundAnim::Fade, view);
    Run();
    StepFrames(20, 0.05);
    EXPECT_TRUE(WentOn());
    EXPECT_TRUE(log.Mentions("the scene has no BackgroungManager"));
}

TEST_F(SetBackgroundTest, ABackgroundChangeSwitchesThePortraitsOff) {
    const Speaker anna = Speaker::Make(host, "Anna");
    bool written = false;
    anna.Say(written);
    StepFrames(10, 0.05);
    // The portrait has to be on first, or the check after the background change would prove
    // nothing.
    ASSERT_TRUE(anna.layers->IsActiveSelf());
    Command("Park", BackgroundAnim::None, holder->AUTHOR);
    Run();
    EXPECT_FALSE(anna.layers->IsActiveSelf());
}

TEST_F(SetBackgroundTest, CameraMovesInFlightAreStopped) {
    CameraManager::Instance()->PanToPosition(*camera, {50, 50, 0}, {}, 9, 2, nullptr);
    StepFrames(5);
    Command("Park", BackgroundAnim::None, holder->AUTHOR);
    Run();
    // A pan that was still alive would have these frames to pull the camera away from the view
    // just set.
    StepFrames(200);
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, 0}));
    EXPECT_EQ(camera->OrthographicSize(), 5);
}

} // namespace
