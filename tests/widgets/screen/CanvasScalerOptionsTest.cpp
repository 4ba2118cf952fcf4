/*
 * Checks how canvases and sprites are fitted to a fixed 1080 x 1920 screen. The canvas components
 * are added to an object, one frame is stepped, and the resulting reference size, scale factor or
 * rect scale is read back. SpriteScale is called directly and changes the rect at once.
 */
#include "widgets/screen/CanvasScalerOptions.h"

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "support/EngineTest.h"
#include "widgets/screen/CanvasOptions.h"
#include "widgets/screen/SpriteScale.h"

using namespace engine;

namespace {

// A 1080 x 1920 screen; the canvas starts from the values set on the object.
class CanvasScalerOptionsTest : public EngineTest {
protected:
    // The test framework builds a new fixture for each test, so the size is set again before each
    // body runs.
    CanvasScalerOptionsTest() { InputState::SetScreenSize(1080, 1920); }
};

TEST_F(CanvasScalerOptionsTest, EachKindFitsItsOwnPartOfTheCanvas) {
    struct Case {
        ECanvasScaleType type;
        Vector2 reference;
        float factor;
        Vector3 scale;
    };
    // Each row holds the values expected after one frame, and those equal to the starting 720 x
    // 1280, 1.5 and scale 1 must stay untouched. SCREEN_SIZE changes only the reference, UPSCALE
    // only the factor (1920 / 1000 / 2 = 0.96), and TRANSFORM_UPSCALE only the rect, where 1.08
    // equals 1080 / 1000 and z becomes 0. HEIGHT and WIDTH leave all of these alone.
    const Case cases[] = {
        {ECanvasScaleType::SCREEN_SIZE, {1080, 1920}, 1.5f, {1, 1, 1}},
        {ECanvasScaleType::UPSCALE, {720, 1280}, 0.96f, {1, 1, 1}},
        {ECanvasScaleType::TRANSFORM_UPSCALE, {720, 1280}, 1.5f, {1.08f, 1.08f, 0}},
        {ECanvasScaleType::HEIGHT, {720, 1280}, 1.5f, {1, 1, 1}},
        {ECanvasScaleType::WIDTH, {720, 1280}, 1.5f, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        auto& object = host.CreateObject("Canvas");
        auto& canvas = object.Add<UiCanvas>();
        canvas.referenceSize = {720, 1280};
        canvas.scaleFactor = 1.5f;
        auto& rect = object.Add<UiRect>();
        object.Add<CanvasScalerOptions>().ecs = c.type;
        host.Step(0.02);
        EXPECT_EQ(canvas.referenceSize, c.reference) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(canvas.scaleFactor, c.factor) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(rect.localScale.x, c.scale.x) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(rect.localScale.z, c.scale.z) << static_cast<int>(c.type);
        object.Destroy();
    }
}

TEST_F(CanvasScalerOptionsTest, CanvasOptionsHalveOrDoubleTheHeightOverAThousand) {
    auto& object = host.CreateObject("Canvas");
    auto& canvas = object.Add<UiCanvas>();
    auto& options = object.Add<CanvasOptions>();
    host.Step(0.02);
    // The default mode halves: 1920 / 1000 = 1.92, and 1.92 / 2 = 0.96.
    EXPECT_FLOAT_EQ(canvas.scaleFactor, 0.96f);
    options.optionsMode = CanvasOptionsMode::MULTIPLY;
    auto& other = host.CreateObject("Other");
    auto& second = other.Add<UiCanvas>();
    // The mode is set before this canvas sees its first frame, so doubling gives 1.92 * 2 = 3.84.
    other.Add<CanvasOptions>().optionsMode = CanvasOptionsMode::MULTIPLY;
    host.Step(0.02);
    EXPECT_FLOAT_EQ(second.scaleFactor, 3.84f);
}

TEST_F(CanvasScalerOptionsTest, SpriteScaleFitsTheScreenHeight) {
    auto& rect = host.CreateObject("Picture").Add<UiRect>();
    rect.size = {500, 960};
    rect.anchoredPosition = {200, 7};
    SpriteScale::Scale(rect, 10, ESpriteScaleType::LOADING);
    // Height 960 grows to 1920, a factor of 2, and width follows from 500 to 1000. The x position
    // moves by 20, twice the 10 passed in.
    EXPECT_EQ(rect.size, (Vector2{1000, 1920}));
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 220);
    SpriteScale::Scale(rect, 0, ESpriteScaleType::FULL);
    // FULL makes the rect a square of the screen height, whatever its width was, and puts y at
    // half of that height.
    EXPECT_EQ(rect.size, (Vector2{1920, 1920}));
    EXPECT_EQ(rect.anchoredPosition.y, 960);
    rect.size = {0, 0};
    SpriteScale::Scale(rect, 0, ESpriteScaleType::PARTIAL); // no height: left alone
    EXPECT_EQ(rect.size, (Vector2{0, 0}));
}

} // namespace
