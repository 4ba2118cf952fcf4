/*
 * Checks that AnimMove's easing and direction survive a round trip through a scene document, and
 * that values outside their sets are refused on load.
 */
#include "shell/menu/MenuComponents.h"

#include "engine/SceneDocument.h"
#include "shell/menu/AnimMove.h"
#include "shell/startup/GameContent.h"
#include "support/EngineTest.h"

class MenuComponentsTest : public EngineTest {
protected:
    MenuComponentsTest() {
        RegisterGameContent();
        scene = &host.CreateScene("menuNew");
    }
    std::vector<engine::Object*> Load(const std::string& fields) {
        return engine::SceneDocument().Load(
            engine::Json::parse(R"({"objects": [{"name": "Menu", "components": [{"type": "AnimMove", "fields": )" +
                                fields + "}]}]}"),
            *scene, "menu-test.json");
    }
    engine::Scene* scene = nullptr;
};

TEST_F(MenuComponentsTest, TheSlidersEasingAndDirectionReadAndWriteBack) {
    const auto roots = Load(R"({"openTIme": 0.5, "type": 5, "LastDir": "Up"})");
    auto* slider = roots.at(0)->Get<AnimMove>();
    // The document holds the easing as a number and the direction as a name: 5 reads as OutBounce
    // and "Up" as Dir::Up, and Write must give back the same forms.
    EXPECT_EQ(slider->type, engine::Ease::OutBounce);
    EXPECT_EQ(slider->LastDir, AnimMove::Dir::Up);
    const auto written = engine::SceneDocument().Write(roots);
    EXPECT_EQ(written["objects"][0]["components"][0]["fields"],
              engine::Json::parse(R"({"openTIme": 0.5, "type": 5, "LastDir": "Up"})"));
}

TEST_F(MenuComponentsTest, AnEasingOrDirectionThatDoesNotExistIsRefused) {
    // 8 and -1 match no easing, so they must be refused rather than cast to the enum.
    for (const char* fields : {R"({"type": 8})", R"({"type": -1})", R"({"LastDir": "Sideways"})"}) {
        SCOPED_TRACE(fields);
        EXPECT_THROW(Load(fields), engine::DocumentError);
        EXPECT_TRUE(scene->Roots().empty());
    }
}
