/*
 * Follows a cross-fade from the moment a copy of an image is made until that copy is gone. The
 * copy keeps the old picture behind the original while the original, now carrying the new picture,
 * fades in from transparent. When the fade ends the copy takes over the new picture, and it stays
 * until it is told to fade out.
 */
#include "engine/ui/UiCrossFade.h"

#include <gtest/gtest.h>

#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRect.h"
#include "support/EngineTest.h"

namespace {

class UiCrossFadeTest : public EngineTest {
protected:
    UiCrossFadeTest() {
        engine::RegisterUiComponents(engine::ComponentRegistry::Shared());
        for (const char* name : {"back", "picture", "front"}) {
            auto& node = host.CreateObject(name, &panel);
            node.Add<engine::UiRect>().size = {30, 40};
            images.push_back(&node.Add<engine::UiImage>());
        }
        old->name = "old";
        images[1]->sprite = old;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // An object being destroyed can still be among the children, so it is left out of the
        // count.
        for (const auto& c : panel.Children())
            if (!c->IsDestroying()) names.push_back(c->Name());
        return names;
    }
    engine::Object& panel = host.CreateObject("Panel");
    std::vector<engine::UiImage*> images;
    std::shared_ptr<engine::Sprite> old = std::make_shared<engine::Sprite>();
};

TEST_F(UiCrossFadeTest, TheCopyLiesJustBehindWithTheOldPictureWhileTheImageFadesIn) {
    auto copy = engine::UiCrossFade::Begin(*images[1]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Names(), (std::vector<std::string>{"back", "picture", "picture", "front"}));
    // The copy takes index 1 and pushes the original to 2, which puts it behind the original but
    // in front of "back".
    EXPECT_EQ(copy->GetObject().SiblingIndex(), 1u);
    EXPECT_EQ(copy->sprite, old);
    EXPECT_EQ(copy->GetObject().Get<engine::UiRect>()->size, (engine::Vector2{30, 40}));
    auto fresh = std::make_shared<engine::Sprite>();
    images[1]->sprite = fresh;
    EXPECT_EQ(images[1]->Alpha(), 0);

    StepFrames(3); // 0.05 s
    EXPECT_GT(images[1]->Alpha(), 0);
    EXPECT_LT(images[1]->Alpha(), 1);
    EXPECT_EQ(copy->sprite, old);
    StepFrames(4);
    EXPECT_EQ(images[1]->Alpha(), 1);
    EXPECT_EQ(copy->sprite, fresh);

    // The two times add up to 0.2 s; 13 frames of 1/60 s are about 0.217 s, just enough for the
    // copy to go.
    engine::UiCrossFade::FadeOutAndDestroy(copy, 0.1, 0.1);
    StepFrames(13);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"back", "picture", "front"}));
}

TEST_F(UiCrossFadeTest, AnImageWithoutParentHasNoPlaceForACopy) {
    auto& lone = host.CreateObject("lone").Add<engine::UiImage>();
    EXPECT_FALSE(engine::UiCrossFade::Begin(lone));
    EXPECT_EQ(lone.Alpha(), 1);
}

} // namespace
