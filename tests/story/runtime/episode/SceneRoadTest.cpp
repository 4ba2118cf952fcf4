#include "story/runtime/episode/SceneRoad.h"

#include "engine/Host.h"
#include "player/CoverSave.h"
#include "shell/loading/LoadingScene.h"
#include "shell/startup/GameContent.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

class SceneRoadTest : public EngineTest {
protected:
    LogCapture log;
};

// The way back must not depend on a template: without one a bare loader of the registered
// scene-change type takes the story road to the menu.
TEST_F(SceneRoadTest, WithoutATemplateABareLoaderOfTheRegisteredTypeTakesTheStoryRoad) {
    RegisterGameContent();
    SceneRoad::BackToMenu("", "QY", "EndSeriesUI");
    EXPECT_TRUE(log.Contains("EndSeriesUI: no loader overlay template; using a plain loader"));
    auto* bare = host.FindByName(SceneRoad::DocumentType);
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare->Get<LoadingScene>(), nullptr);
    EXPECT_EQ(CoverSave::Scene, "menuNew");
    EXPECT_EQ(CoverSave::Cover, "QY");
}
