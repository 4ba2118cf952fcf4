/*
 * Covers two small helpers without loading a template: swapping a picture when a sprite is
 * available, and turning a world canvas into a screen overlay.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "shell/overlay/FixOverlay.h"
#include "shell/overlay/IUIElement.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using SmallPanelsTest = EngineTest;

TEST_F(SmallPanelsTest, LoadIfAvalibleChangesThePictureOnlyWhenBothExist) {
    auto& image = host.CreateObject("Image").Add<UiImage>();
    auto old = std::make_shared<Sprite>();
    auto skin = std::make_shared<Sprite>();
    image.sprite = old;
    IUIElement::LoadIfAvalible(nullptr, &image);
    EXPECT_EQ(image.sprite, old);
    // A missing image must be tolerated as well as a missing sprite; this call passes if it merely
    // returns.
    IUIElement::LoadIfAvalible(skin, nullptr);
    IUIElement::LoadIfAvalible(skin, &image);
    EXPECT_EQ(image.sprite, skin);
}

TEST_F(SmallPanelsTest, FixOverlayKeepsTheLookedSizeInTheScale) {
    InputState::SetScreenSize(1080, 1920);
    auto& object = host.CreateObject("Canvas");
    auto& canvas = object.Add<UiCanvas>();
    canvas.renderMode = UiCanvas::RenderMode::World;
    canvas.scaleFactor = 3;
    auto& rect = object.Add<UiRect>();
    rect.size = {540, 960};
    rect.localScale = {0.01f, 0.02f, 1};
    object.Add<FixOverlay>().ConvertWorldToOverlay();
    EXPECT_EQ(canvas.renderMode, UiCanvas::RenderMode::ScreenOverlay);
    EXPECT_EQ(canvas.scaleFactor, 1);
    // The looked width is 540 × 0.01 = 5.4 units. Spread over a screen 1080 wide, that is a scale
    // of 0.005. The height works the same way: 960 × 0.02 / 1920 = 0.01. Depth has no screen size
    // to fit and keeps its scale.
    EXPECT_FLOAT_EQ(rect.localScale.x, 0.005f);
    EXPECT_FLOAT_EQ(rect.localScale.y, 0.01f);
    EXPECT_EQ(rect.localScale.z, 1);
}

} // namespace
