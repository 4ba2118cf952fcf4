/*
 * Loads a small scene document whose button carries two MenuButton bindings, then clicks it or
 * invokes one binding to see which operations run on which targets.
 */
#include "shell/MenuButton.h"

#include "engine/SceneDocument.h"
#include "engine/ui/UiButton.h"
#include "shell/GameContent.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

class MenuButtonTest : public EngineTest {
protected:
    MenuButtonTest() {
        // Registers the component types first, so the loader can resolve "MenuButton" in the
        // document.
        RegisterGameContent();
        scene = &host.CreateScene("menuNew");
    }
    // Returns the roots in document order: the hidden panel at 0, the button at 1. The first
    // binding shows the panel; `call` becomes the operation of the second, which targets the
    // button's own object.
    std::vector<engine::Object*> Load(const std::string& call) {
        const auto document = engine::Json::parse(R"({"objects": [
            {"id": "panel", "name": "Panel", "active": false},
            {"name": "Open", "components": [
                {"type": "UiButton"},
                {"type": "MenuButton", "fields": {"target": "panel", "call": "Object.Show"}},
                {"type": "MenuButton", "fields": {"target": "self", "call": ")" +
                                                  call + R"("}}],
             "id": "self"}]})");
        return engine::SceneDocument().Load(document, *scene, "menu-test.json");
    }

    engine::Scene* scene = nullptr;
    LogCapture log;
};

TEST_F(MenuButtonTest, OneButtonRunsEveryBindingOnIt) {
    const auto roots = Load("Object.Hide");
    ASSERT_EQ(roots.size(), 2u);
    // One click runs both bindings: Object.Show activates the panel and Object.Hide deactivates
    // the button.
    EXPECT_TRUE(roots[1]->Get<engine::UiButton>()->Click());
    EXPECT_TRUE(roots[0]->IsActive());
    EXPECT_FALSE(roots[1]->IsActive());
}

TEST_F(MenuButtonTest, AnUnknownOperationIsADocumentErrorNamingIt) {
    try {
        Load("StoryPreview.Delete");
        FAIL() << "loaded";
    } catch (const engine::DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("StoryPreview.Delete"), std::string::npos) << e.what();
        EXPECT_EQ(e.File(), "menu-test.json");
    }
    // A document that fails leaves no half-built objects in the scene.
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(MenuButtonTest, ATargetWithoutTheComponentIsLoggedAndNothingElseHappens) {
    const auto roots = Load("AnimMove.BackAnim");
    auto bindings = roots[1]->GetAll<MenuButton>();
    ASSERT_EQ(bindings.size(), 2u);
    // Invoking the second binding directly bypasses the first, so the panel must stay hidden. The
    // button has no AnimMove component, hence the refusal.
    EXPECT_FALSE(bindings[1]->Invoke());
    EXPECT_TRUE(log.Contains("The button Open cannot run AnimMove.BackAnim: its target is missing"));
    EXPECT_FALSE(roots[0]->IsActive());
}
