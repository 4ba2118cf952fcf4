/*
 * Loads scene documents and checks the components they produce, both for a good document and for a
 * broken one. The good one is read into one scene, written out, read into a second and written
 * again, and the two written forms must agree. The broken one must be refused whole, with an error
 * that names the field.
 */
#include "widgets/WidgetComponents.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "shell/startup/GameContent.h"
#include "story/runtime/forks/DistributionForks.h"
#include "support/EngineTest.h"
#include "widgets/FadeoutMenu.h"
#include "widgets/SwitchUIObject.h"
#include "widgets/motion/BGAnimator2.h"
#include "widgets/motion/ImageFillGradient.h"
#include "widgets/motion/TimeSwap.h"
#include "widgets/screen/CanvasScalerOptions.h"

using namespace engine;

namespace {

class WidgetComponentsTest : public EngineTest {
protected:
    // Registered before any load, so that the component type names in a document can be resolved.
    WidgetComponentsTest() { RegisterGameContent(); }
};

TEST_F(WidgetComponentsTest, WidgetsReadFromADocumentAndWriteBackTheSame) {
    const Json document = SceneDocument::ReadFile(std::string(STORIES_FIXTURES) + "/shell/Widgets.json");
    Scene& scene = host.CreateScene("Start");
    SceneDocument().Load(document, scene);
    Object& start = *host.FindByName("Start");
    EXPECT_EQ(start.Get<CanvasScalerOptions>()->ecs, ECanvasScaleType::UPSCALE);
    auto* swap = start.Get<TimeSwap>();
    EXPECT_EQ(swap->hourToSwapNight, 21);
    // References between objects become live handles: this one yields the very object the host
    // finds by name.
    EXPECT_EQ(swap->backgrounds[1].Get(), host.FindByName("Night", true));
    const auto& pulse = start.Get<BGAnimator2>()->animationTargets.at(0);
    EXPECT_EQ(pulse.go.Get(), host.FindByName("Day", true));
    EXPECT_EQ(pulse.minAlpha, 0.25f);
    EXPECT_EQ(start.Get<DistributionForks>()->Forks1.at(0).forks->at(1), "b");
    EXPECT_EQ(host.FindByName("Day", true)->Get<ImageFillGradient>()->_gradient.Evaluate(0.5f),
              (Colour{0.5f, 0.5f, 0, 1}));
    EXPECT_EQ(host.FindByName("Panel")->Get<SwitchUIObject>()->posTweenType, Ease::OutBack);
    EXPECT_EQ(host.FindByName("Menu")->Get<FadeoutMenu>()->timer, 5);

    const Json written = SceneDocument().Write(scene);
    // A scene of its own keeps the copy apart from the first, so writing it gives only what came
    // from the written form.
    Scene& again = host.CreateScene("Again");
    SceneDocument().Load(written, again);
    EXPECT_EQ(SceneDocument().Write(again), written);
}

TEST_F(WidgetComponentsTest, AMalformedGradientIsRefusedWithItsField) {
    const Json document = Json::parse(R"({"objects": [{"name": "Bar", "components": [
        {"type": "ImageFillGradient", "fields": {"_gradient": [{"colour": {}}]}}]}]})");
    Scene& scene = host.CreateScene("Bad");
    try {
        SceneDocument().Load(document, scene);
        // Reached only if the load succeeds; FAIL ends the test there, so the check on Bar is not
        // run.
        FAIL() << "loaded";
    } catch (const DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("_gradient"), std::string::npos) << e.what();
    }
    // Bar itself is well formed apart from its component, yet it must not stay behind half built.
    EXPECT_EQ(host.FindByName("Bar"), nullptr);
}

} // namespace
