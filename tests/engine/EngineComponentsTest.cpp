/*
 * Registers the platform components twice on one registry and then looks up eleven type names, so
 * a repeated call must neither fail nor lose a type.
 */
#include "engine/EngineComponents.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(EngineComponentsTest, TheOneEntryPointRegistersEveryPlatformType) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterEngineComponents(registry); // safe to call again
    for (const char* type : {"UiRect", "UiImage", "UiCanvas", "Placement", "SceneCamera", "ScreenFade", "ColourGrade",
                             "WorldSprite", "MotionGraph", "ParticleFx", "SoundPlayer"})
        EXPECT_NE(registry.FindByName(type), nullptr) << type;
}

} // namespace
