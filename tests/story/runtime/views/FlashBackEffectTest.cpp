/*
 * Runs the flashback command on two canvases, one drawn as an overlay and one through the camera,
 * and samples saturation, canvas modes, fade alpha and the journal while frames are stepped.
 * Command() builds a new block, starts it and returns, so a test enters or leaves a flashback with
 * one call and then moves time on by itself. Leaving is tested after a full entry, because it is
 * judged by modes and colour going back.
 */
#include "story/runtime/views/FlashBackEffect.h"

#include "engine/ui/UiCanvas.h"
#include "story/runtime/SceneFixture.h"

using namespace Quillon;
using Mode = engine::UiCanvas::RenderMode;

namespace {

class FlashBackEffectTest : public SceneFixture {
protected:
    FlashBackEffectTest() {
        overlay = &host.CreateObject("Dialogs").Add<engine::UiCanvas>();
        cameraCanvas = &host.CreateObject("Hud").Add<engine::UiCanvas>();
        cameraCanvas->renderMode = Mode::ScreenCamera;
        cameraCanvas->camera = camera->GetHandle<engine::SceneCamera>();
    }
    FlashBackEffect& Command(bool show, bool fadeWhenExit) {
        // The running number keeps block names apart when one test runs the command twice: Flash0
        // enters, Flash1 leaves.
        Block& block = flowchart->AddBlock("Flash" + std::to_string(count_++));
        auto& command = block.AddCommand<FlashBackEffect>();
        command.ShowFlashBack = show;
        command.isFadeWhenExit = fadeWhenExit;
        // The third handle is empty, so the command also has to cope with an unset canvas in its
        // list.
        command.Canvases = {overlay->GetHandle<engine::UiCanvas>(), cameraCanvas->GetHandle<engine::UiCanvas>(), {}};
        block.AddCommand<TraceCommand>(journal, "next");
        EXPECT_TRUE(flowchart->ExecuteBlock(&block));
        return command;
    }
    engine::UiCanvas* overlay = nullptr;
    engine::UiCanvas* cameraCanvas = nullptr;
    int count_ = 0;
};

TEST_F(FlashBackEffectTest, EntersBehindACoveredScreenAndLeavesItCovered) {
    Command(true, false);
    StepFrames(6, 0.05); // 0.30 s
    EXPECT_EQ(grade->Saturation(), 0);
    EXPECT_EQ(overlay->renderMode, Mode::ScreenOverlay);
    StepFrames(1, 0.05); // 0.35 s: covered
    EXPECT_EQ(grade->Saturation(), -100);
    EXPECT_EQ(overlay->renderMode, Mode::ScreenCamera);
    EXPECT_EQ(overlay->camera.Get(), camera);
    EXPECT_EQ(cameraCanvas->renderMode, Mode::ScreenOverlay);
    EXPECT_TRUE(cameraCanvas->camera.Empty());
    StepFrames(2);
    EXPECT_TRUE(overlay->IsEnabled()) << "canvases are switched off and on again to take their new mode";
    EXPECT_TRUE(cameraCanvas->IsEnabled());
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
    EXPECT_FLOAT_EQ(FadeAlpha(), 1) << "the screen stays covered for a later fade";
}

TEST_F(FlashBackEffectTest, LeavingFlipsBackRestoresColourAndUncovers) {
    Command(true, false);
    // 12 steps of 0.05 s make 0.60 s, enough for the entry to finish; clearing the journal then
    // drops its "next", so a later one can come only from the leaving block.
    StepFrames(12, 0.05);
    journal.clear();
    Command(false, true);
    // At 0.40 s colour and modes are already back while the block still waits; the ten further
    // steps bring it to 0.90 s, with the screen clear.
    StepFrames(8, 0.05);
    EXPECT_EQ(grade->Saturation(), 0);
    EXPECT_EQ(overlay->renderMode, Mode::ScreenOverlay);
    EXPECT_EQ(cameraCanvas->renderMode, Mode::ScreenCamera);
    EXPECT_TRUE(journal.empty()) << "waits for the screen to uncover";
    StepFrames(10, 0.05);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0);
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

} // namespace
