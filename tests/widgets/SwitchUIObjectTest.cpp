/*
 * Slides a panel between marker objects and checks where it stands midway, at the end and after an
 * interruption. The constructor gives the switcher three markers, at y 0, -500 and -1500, and the
 * panel travels to their positions. The last test leaves sliding aside for the eye mark and for
 * switching whole objects on and off.
 */
#include "widgets/SwitchUIObject.h"

#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SwitchUIObjectTest : public EngineTest {
protected:
    SwitchUIObjectTest() {
        // SwitchTo turns off the switcher's parent, so the switcher needs one.
        auto& parent = host.CreateObject("Parent");
        auto& object = host.CreateObject("Switch", &parent);
        switcher = &object.Add<SwitchUIObject>();
        switcher->timeToMove = 0.2f;
        panel = &host.CreateObject("Panel").Add<UiRect>();
        switcher->UIObject = panel->GetHandle<UiRect>();
        switcher->ShowH = Marker("Show", {0, 0});
        switcher->HideH = Marker("Hide", {0, -500});
        switcher->CloseH = Marker("Close", {0, -1500});
    }
    Handle<UiRect> Marker(const std::string& name, Vector2 at) {
        auto& r = host.CreateObject(name).Add<UiRect>();
        r.anchoredPosition = at;
        return r.GetHandle<UiRect>();
    }
    void Seconds(double s) { StepFrames(static_cast<int>(s / 0.05 + 0.5), 0.05); }

    SwitchUIObject* switcher;
    UiRect* panel;
};

TEST_F(SwitchUIObjectTest, SlidesToTheMarkersInItsTimeAndTheLatestSlideWins) {
    // True sends the panel to the hide marker and false to the show marker.
    switcher->SwitchPanel(true);
    Seconds(0.1);
    EXPECT_LT(panel->anchoredPosition.y, 0);
    EXPECT_GT(panel->anchoredPosition.y, -500);
    switcher->SwitchPanel(false);
    // The hide had 0.1 s left, so if it were still running it would reach -500 within this wait.
    Seconds(0.25);
    EXPECT_EQ(panel->anchoredPosition.y, 0) << "the hide cut short does not finish later";
    switcher->Close();
    Seconds(0.25);
    EXPECT_EQ(panel->anchoredPosition.y, -1500);
}

TEST_F(SwitchUIObjectTest, DisablingPutsThePanelBackAtTheShownMarker) {
    switcher->Close();
    Seconds(0.1);
    switcher->Enable(false);
    // Checked without a step: disabling moves the panel at once, and the wait below outlasts what
    // remained of the slide.
    EXPECT_EQ(panel->anchoredPosition.y, 0);
    Seconds(0.3);
    EXPECT_EQ(panel->anchoredPosition.y, 0);
}

TEST_F(SwitchUIObjectTest, EyeMarkShowsWhenOffAndSwitchesFlipOrHandOver) {
    auto& toggleObject = host.CreateObject("Eye");
    auto& toggle = toggleObject.Add<UiToggle>();
    auto& mark = host.CreateObject("Mark", &toggleObject).Add<UiImage>();
    toggle.graphic = mark.GetHandle<UiImage>();
    // The switcher is handed only the toggle; the mark belongs to it as its graphic.
    switcher->eyeToggle = toggle.GetHandle<UiToggle>();
    switcher->Toggle(true);
    EXPECT_FALSE(mark.IsEnabled());
    switcher->Toggle(false);
    EXPECT_TRUE(mark.IsEnabled());

    switcher->SwitchRoulettePanel();
    EXPECT_FALSE(panel->GetObject().IsActiveSelf());
    switcher->SwitchTo();
    EXPECT_TRUE(panel->GetObject().IsActiveSelf());
    EXPECT_FALSE(switcher->GetObject().Parent()->IsActiveSelf());
}

} // namespace
