/*
 * Tests how MenuButton components read from a scene document tie a button's click to a named
 * operation on a target object. The helpers paste a call into JSON and pass it to SceneDocument,
 * where an unknown operation or a bad argument ends in a DocumentError. A target that lacks the
 * needed component still loads and is noticed only when the binding runs. MenuButtonTest keeps to
 * one button with two bindings, while BoundOperationsTest builds buttons by name and presses them
 * through the host.
 */
#include "shell/menu/MenuButton.h"

#include "common/Service.h"
#include "engine/SceneDocument.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "services/device/LocalDevice.h"
#include "shell/startup/GameContent.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

class MenuButtonTest : public EngineTest {
protected:
    MenuButtonTest() {
        RegisterGameContent();
        scene = &host.CreateScene("menuNew");
    }
    // Builds an inactive Panel and a button Open with two bindings: the first shows the panel, the
    // second runs the given call on the button itself. The id "self" is declared after the
    // components that use it, so references must resolve whatever the order. The call is pasted in
    // unescaped and must not contain quotes or backslashes.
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
    // One click has to run both bindings: the panel appears and the button hides its own object.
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
    // Loading is all or nothing: Panel, which stands before the faulty binding in the document,
    // must not stay behind in the scene.
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(MenuButtonTest, ATargetWithoutTheComponentIsLoggedAndNothingElseHappens) {
    // Open has no AnimMove, yet this loads because the operation's name is known; the lack shows
    // only at Invoke.
    const auto roots = Load("AnimMove.BackAnim");
    auto bindings = roots[1]->GetAll<MenuButton>();
    ASSERT_EQ(bindings.size(), 2u);
    // Invokes the second binding directly instead of clicking, so the Show binding does not run
    // and the panel must still be inactive below.
    EXPECT_FALSE(bindings[1]->Invoke());
    EXPECT_TRUE(log.Contains("The button Open cannot run AnimMove.BackAnim: its target is missing"));
    EXPECT_FALSE(roots[0]->IsActive());
}

// Operations of other screens are bound the same way, an argument in parentheses; what a document
// gets wrong about the argument is refused when it loads.
class BoundOperationsTest : public EngineTest {
protected:
    BoundOperationsTest() : device(std::make_shared<services::LocalDevice>(folder.Path())) {
        RegisterGameContent();
        // Puts the test's own device behind the service, so links opened by a button can be read
        // back through OpenedUrls.
        Service<services::Device>::Set(device);
        scene = &host.CreateScene("panels");
    }
    std::vector<engine::Object*> Load(const std::string& objects) {
        return engine::SceneDocument().Load(engine::Json::parse(R"({"objects": [)" + objects + "]}"), *scene,
                                            "panels.json");
    }
    // The name doubles as the id, so Press can find the button by name and a binding can target it
    // by id, even the button itself.
    static std::string Button(const std::string& name, const std::string& target, const std::string& call) {
        return R"({"id": ")" + name + R"(", "name": ")" + name +
               R"(", "components": [{"type": "UiButton"}, {"type": "MenuButton", "fields": {"target": ")" + target +
               R"(", "call": ")" + call + R"("}}]})";
    }
    // The name must belong to an object with a UiButton, since the lookups are used directly. A
    // refused click is recorded as a failure and the test goes on.
    engine::UiButton& Press(const std::string& name) {
        auto* button = host.FindByName(name)->Get<engine::UiButton>();
        EXPECT_TRUE(button->Click()) << name;
        return *button;
    }

    // Must stay declared above device: members are built in declaration order, and the constructor
    // hands this folder's path to LocalDevice.
    TempFolder folder;
    std::shared_ptr<services::LocalDevice> device;
    engine::Scene* scene = nullptr;
    LogCapture log;
};

TEST_F(BoundOperationsTest, ButtonsRunThePanelsOperationsWithTheirArguments) {
    // The parts are joined by id: covered is its own controller and canvas group, closer points at
    // tip, and switch has eye as its toggle's graphic.
    Load(R"({"id": "covered", "name": "Covered", "components": [
                {"type": "UiGroup"},
                {"type": "MotionGraph", "fields": {"graph": {"states": [{"name": "Idle"}]}}},
                {"type": "UIManager", "fields": {"_controller": "covered", "_canvasGroup": "covered",
                                                 "_showTrigger": "Show", "_hideTrigger": "Hide"}}],
             "children": [{"name": "Beneath", "components": [{"type": "UiButton"}]}]},
         {"id": "tip", "name": "Tip"},
         {"id": "closer", "name": "Closer", "components": [{"type": "SetInactive", "fields": {"go": "tip"}}]},
         {"id": "eye", "name": "Eye", "components": [{"type": "UiImage"}]},
         {"id": "switch", "name": "Switch", "components": [
                {"type": "UiToggle", "fields": {"graphic": "eye"}},
                {"type": "SwitchUIObject", "fields": {"eyeToggle": "switch"}}]},
         {"id": "site", "name": "Site", "components": [{"type": "ButtonOpenURL"}]},)" +
         Button("ShowPanel", "covered", "UIManager.ShowAll") + "," +
         Button("HidePanel", "covered", "UIManager.HideAll") + "," +
         Button("CloseTip", "closer", "SetInactive.SetObjInactive") + "," +
         Button("EyeOff", "switch", "SwitchUIObject.Toggle(false)") + "," +
         Button("EyeOn", "switch", "SwitchUIObject.Toggle(true)") + "," +
         Button("Help", "site", "ButtonOpenURL.OpenUrl(https://example.org/help)") + "," +
         Button("Shell", "site", "ButtonOpenURL.OpenUrl(file:///etc/passwd)"));
    host.Step(0.02);
    auto* beneath = host.FindByName("Beneath")->Get<engine::UiButton>();

    // The shown panel covers what lies beneath it: those buttons stop taking taps until it hides.
    Press("ShowPanel");
    EXPECT_FALSE(beneath->Click());
    Press("HidePanel");
    EXPECT_TRUE(beneath->Click());

    Press("CloseTip");
    EXPECT_FALSE(host.FindByName("Tip", true)->IsActiveSelf());

    auto* eye = host.FindByName("Eye")->Get<engine::UiImage>();
    Press("EyeOff");
    // The image runs opposite to the argument: Toggle(false) leaves the eye enabled and
    // Toggle(true) disables it.
    EXPECT_TRUE(eye->IsEnabled());
    Press("EyeOn");
    EXPECT_FALSE(eye->IsEnabled());

    // The address comes from the document, so it goes through the same rule as every link.
    Press("Help");
    Press("Shell");
    // Both clicks are accepted, but only the https address reaches the device; the file address is
    // dropped.
    EXPECT_EQ(device->OpenedUrls(), std::vector<std::string>{"https://example.org/help"});
}

TEST_F(BoundOperationsTest, AMissingOrMalformedArgumentIsADocumentError) {
    // Among these are arguments left out, of the wrong kind, or given to an operation that takes
    // none. "2x" must fail as a whole rather than be read as 2.
    const char* calls[] = {"SwitchUIObject.SwitchPanel", "SwitchUIObject.SwitchPanel(yes)", "LoadScene.LoadLevel(two)",
                           "LoadScene.LoadLevel(2x)",    "SetInactive.SetObjInactive(1)",   "ButtonOpenURL.OpenUrl()",
                           "EpisodeLoader.Reboot"};
    for (const char* call : calls) {
        try {
            Load(Button("Bad", "Bad", call));
            // Unlike FAIL, this does not return from the test, so the remaining calls are still
            // tried.
            ADD_FAILURE() << "loaded " << call;
        } catch (const engine::DocumentError& e) {
            // Cuts the argument off, so LoadScene.LoadLevel(2x) is looked for as
            // LoadScene.LoadLevel. Without a parenthesis find gives npos, and substr then keeps
            // the whole call.
            const std::string name = std::string(call).substr(0, std::string(call).find('('));
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(scene->Roots().empty());
}
