/*
 * Drives the in-game overlay through its static Show and Hide, the choice menu event and clicks on
 * its buttons. The tests check which windows open, that repeated presses reuse a window instead of
 * stacking copies, and that missing templates are logged without side effects. Services, template
 * keys and the scene-loading seam are set before the click that uses them, and a frame is usually
 * stepped afterwards so that new objects settle.
 */
#include "shell/overlay/UIOverlay.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiRect.h"
#include "player/CoverSave.h"
#include "player/startup/StartupSeams.h"
#include "shell/loading/LoadingScene.h"
#include "shell/overlay/OverlayFixture.h"
#include "shell/shop/ShopScreen.h"
#include "shell/startup/ShellComponents.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/WardrobeSettings.h"
#include "story/runtime/choices/ChoiceMenu.h"
#include "support/OpenDialog.h"

using namespace engine;

namespace {

class UIOverlayTest : public OverlayFixture {
protected:
    // Counts objects that carry a UiRect and have exactly this name, which is how the tests notice
    // a window created twice. The comparison adds 1 for a match and 0 otherwise.
    std::size_t Count(const std::string& name) {
        std::size_t n = 0;
        for (auto* r : host.FindAll<UiRect>(true)) n += r->GetObject().Name() == name;
        return n;
    }
};

TEST_F(UIOverlayTest, HideKeepsTheOverlayObjectAndShowBringsBothBack) {
    UIOverlay& overlay = MakeOverlay();
    EXPECT_EQ(UIOverlay::instance.Get(), &overlay);
    UIOverlay::Hide();
    EXPECT_TRUE(overlay.GetObject().IsActive());
    EXPECT_FALSE(overlay.content->IsActive());

    // Hide left the root active, so the root is switched off here too; Show then has two levels to
    // bring back, the root and its content.
    overlay.GetObject().Activate(false);
    UIOverlay::Show();
    EXPECT_TRUE(overlay.GetObject().IsActive());
    EXPECT_TRUE(overlay.content->IsActive());
}

TEST_F(UIOverlayTest, WithoutAnOverlayShowAndHideDoNothing) {
    UIOverlay::Show();
    UIOverlay::Hide();
    // With no overlay made, this event and the two static calls have no instance to act on, and
    // they must not log either.
    ChoiceMenu::OnChoiceMenuStateChanged.Raise(true);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIOverlayTest, OpenChoiceMenuMakesWardrobeAndGlossaryInertOnly) {
    UIOverlay& overlay = MakeOverlay();
    ChoiceMenu::OnChoiceMenuStateChanged.Raise(true);
    EXPECT_FALSE(Button(overlay, "WardrobeButton").CanBeClicked());
    EXPECT_FALSE(Button(overlay, "GlossaryButton").CanBeClicked());
    EXPECT_TRUE(Button(overlay, "HomeButton").CanBeClicked());
    EXPECT_TRUE(Button(overlay, "ShopButton").CanBeClicked());
    EXPECT_TRUE(Button(overlay, "MenuButton").CanBeClicked());

    ChoiceMenu::OnChoiceMenuStateChanged.Raise(false);
    EXPECT_TRUE(Button(overlay, "WardrobeButton").CanBeClicked());
    EXPECT_TRUE(Button(overlay, "GlossaryButton").CanBeClicked());

    // The argument is the wanted clickable state: false blocks Home and Shop but leaves the menu
    // button usable.
    overlay.DisableButtons(false);
    // The same event freed the wardrobe and glossary buttons above; raised now, it must not undo
    // the block that DisableButtons put on the others.
    ChoiceMenu::OnChoiceMenuStateChanged.Raise(false);
    EXPECT_FALSE(Button(overlay, "HomeButton").CanBeClicked()) << "closing the menu frees only its own two";
    EXPECT_FALSE(Button(overlay, "ShopButton").CanBeClicked());
    EXPECT_TRUE(Button(overlay, "MenuButton").CanBeClicked()) << "settings stay open to the player";
}

TEST_F(UIOverlayTest, DestroyedOverlayNoLongerFollowsTheChoiceMenu) {
    UIOverlay& overlay = MakeOverlay();
    const auto before = ChoiceMenu::OnChoiceMenuStateChanged.Count();
    overlay.GetObject().Destroy();
    host.Step(0.02);
    // An overlay holds exactly one subscription to this event, so destroying it lowers the count
    // by one.
    EXPECT_EQ(ChoiceMenu::OnChoiceMenuStateChanged.Count(), before - 1);
    ChoiceMenu::OnChoiceMenuStateChanged.Raise(true);
    // The static instance handle reads as null once its overlay is destroyed, so no explicit reset
    // is needed here.
    EXPECT_EQ(UIOverlay::instance.Get(), nullptr);
}

TEST_F(UIOverlayTest, HomePressedTwiceMakesOnePanelAndShowsItAgain) {
    UIOverlay& overlay = MakeOverlay();
    ASSERT_TRUE(Button(overlay, "HomeButton").Click());
    host.Step(0.02);
    ASSERT_TRUE(overlay.homeCanvas);
    EXPECT_TRUE(overlay.homeCanvas->IsActive());
    // The panel is hidden, not destroyed, so the second press has an existing object to
    // reactivate. Creating another would raise the count below to 2.
    overlay.homeCanvas->Activate(false);
    Button(overlay, "HomeButton").Click();
    host.Step(0.02);
    EXPECT_EQ(Count("HomePanel"), 1u);
    EXPECT_TRUE(overlay.homeCanvas->IsActive());
}

TEST_F(UIOverlayTest, TheShippedHomePanelClosesWithItsBackButton) {
    UIOverlay& overlay = MakeOverlay();
    ASSERT_TRUE(Button(overlay, "HomeButton").Click());
    host.Step(0.02);
    ASSERT_TRUE(overlay.homeCanvas && overlay.homeCanvas->IsActive());
    auto* back = overlay.homeCanvas->FindChild("Back");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->Get<UiButton>()->Click());
    // Closing takes effect within the click, without a frame; so does the reopening below.
    EXPECT_FALSE(overlay.homeCanvas->IsActive());
    Button(overlay, "HomeButton").Click();
    EXPECT_TRUE(overlay.homeCanvas->IsActive()) << "and opens again";
}

TEST_F(UIOverlayTest, TheShippedHomePanelLeavesTheEpisodeForTheStoryMenu) {
    auto stories = std::make_shared<StoriesService>();
    Service<StoriesService>::Set(stories);
    CoverMeta cover;
    cover.name = "QY_Cover";
    cover.ScenePrefix = "QY";
    // The home panel's menu button learns from the service which story is being left, so the cover
    // is in place before the overlay is made.
    stories->CurrentCover = std::make_shared<CoverMeta>(cover);
    UIOverlay& overlay = MakeOverlay();
    ASSERT_TRUE(Button(overlay, "HomeButton").Click());
    host.Step(0.02);
    auto* menu = overlay.homeCanvas->FindChild("Menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Get<UiButton>()->Click());
    EXPECT_EQ(CoverSave::Scene, "menuNew") << "the story road to the menu";
    // The saved cover is the scene prefix "QY", not the cover's name "QY_Cover"; the two differ in
    // the setup so that a mix-up shows.
    EXPECT_EQ(CoverSave::Cover, "QY");
    // The way to the menu runs through a loading scene, and a single click must create just one.
    EXPECT_EQ(host.FindAll<LoadingScene>(true).size(), 1u);
}

// Until the settings, the wardrobe scene, the glossary and the shop ship, their buttons and the
// counters say so in a dialog that closes, and the overlay stays usable.
TEST_F(UIOverlayTest, ButtonsOfFeaturesStillToComeSaySoInADialogThatCloses) {
    // Registration comes before the templates are instantiated, because they refer to their
    // components by registered name.
    RegisterShellComponents();
    ASSERT_TRUE(Localization::LoadFolder(kContent / "localization"));
    Templates::Instantiate("Prefabs/ModalManager");
    UIOverlay& overlay = MakeOverlay();
    for (const char* path : {"Content/MenuButton", "Content/WardrobeButton", "Content/GlossaryButton",
                             "Content/ShopButton", "Content/PlayerUI/CoinButton", "Content/PlayerUI/EnergyButton"}) {
        // Names the button's path in any failure of this round, since the same checks run for six
        // buttons.
        SCOPED_TRACE(path);
        ASSERT_TRUE(Part(overlay, path).Get<UiButton>()->Click());
        host.Step(0.02);
        ASSERT_TRUE(dialogs::Shows("Development"));
        auto* ok = dialogs::Button(Localization::TextOrKey("ОК"));
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(ok->Click());
        host.Step(0.02);
        // The dialog must be gone before the next round; otherwise Shows could find the previous
        // button's dialog and pass wrongly.
        EXPECT_EQ(dialogs::Open(), nullptr);
        EXPECT_TRUE(overlay.content->IsActive());
    }
}

TEST_F(UIOverlayTest, SettingsOpenedTwiceMakeOneWindow) {
    UIOverlay& overlay = MakeOverlay();
    // The shipped overlay names no settings window, so a template from the test fixtures stands in
    // for it.
    overlay.settingsWindow = "Prefabs/TestSettings";
    Button(overlay, "MenuButton").Click();
    ASSERT_TRUE(overlay.settingsUI);
    // IsActiveSelf reads the window's own flag, so the result does not depend on whether its
    // parents are active.
    EXPECT_TRUE(overlay.settingsUI->GetObject().IsActiveSelf());
    overlay.settingsUI->GetObject().Activate(false);
    // The second opening calls the method directly; like a click on the menu button, it has to
    // reuse the hidden window.
    overlay.OpenOrInstantiateSettings();
    host.Step(0.02);
    EXPECT_EQ(Count("SettingsWindow"), 1u);
    EXPECT_TRUE(overlay.settingsUI->GetObject().IsActiveSelf());
}

TEST_F(UIOverlayTest, MissingTemplatesAndShopAreLoggedAndChangeNothing) {
    UIOverlay& overlay = MakeOverlay();
    // No template root has this key, so the locator returns nullopt and no home panel can be
    // created.
    overlay.homePanel = "Prefabs/Nowhere";
    Button(overlay, "HomeButton").Click();
    Button(overlay, "MenuButton").Click();     // the shipped overlay has no settings window yet
    Button(overlay, "WardrobeButton").Click(); // nor a loader overlay
    Button(overlay, "ShopButton").Click();     // and no shop panel woke
    EXPECT_FALSE(overlay.homeCanvas);
    EXPECT_TRUE(log.Contains("UIOverlay: no settings window template"));
    EXPECT_TRUE(log.Contains("UIOverlay: no loader overlay template"));
    EXPECT_TRUE(log.Contains("UIOverlay: there is no shop panel"));
    // A wardrobe press that cannot load must not record a scene to return to, or the way back
    // would be set without having left.
    EXPECT_TRUE(WardrobeSettings::BackScene.empty());
}

TEST_F(UIOverlayTest, ShopButtonAndBothCountersOpenTheOneShopPanel) {
    auto& shopObject = host.CreateObject("Shop");
    shopObject.Add<ShopScreen>();
    UIOverlay& overlay = MakeOverlay();
    // The panel has to be the registered instance before the buttons are pressed, since they reach
    // the shop through it. MakeOverlay has stepped a frame by now.
    ASSERT_EQ(ShopScreen::Instance(), shopObject.Get<ShopScreen>());
    for (const char* path : {"Content/ShopButton", "Content/PlayerUI/CoinButton", "Content/PlayerUI/EnergyButton"}) {
        // Closing the shop in each round makes its activity proof that this very button opened it,
        // not the one before.
        shopObject.Activate(false);
        ASSERT_TRUE(Part(overlay, path).Get<UiButton>()->Click()) << path;
        EXPECT_TRUE(shopObject.IsActive()) << path;
    }
}

TEST_F(UIOverlayTest, WardrobeLoadsTheStorysWardrobeThroughOneLoaderAndRemembersTheWayBack) {
    auto stories = std::make_shared<StoriesService>();
    Service<StoriesService>::Set(stories);
    CoverMeta cover;
    cover.name = "QY_Cover";
    cover.WardrobeID = "QY_Wardrobe";
    stories->CurrentCover = std::make_shared<CoverMeta>(cover);
    std::vector<std::string> loaded;
    // Replaces real scene loading with a recorder, so the test sees the requested names while the
    // current scene stays in place.
    StartupSeams::LoadSceneDirect = [&](const std::string& scene) { loaded.push_back(scene); };

    UIOverlay& overlay = MakeOverlay();
    overlay.LoadingScene = "Prefabs/TestLoader";
    // Two presses without a frame between them: both requests reach the seam, giving two recorded
    // loads, but they share one loader object.
    Button(overlay, "WardrobeButton").Click();
    Button(overlay, "WardrobeButton").Click();
    host.Step(0.02);
    EXPECT_EQ(loaded, (std::vector<std::string>{"QY_Wardrobe", "QY_Wardrobe"}));
    // The name of the scene the fixture created, remembered as the place to return to from the
    // wardrobe.
    EXPECT_EQ(WardrobeSettings::BackScene, "QY1");
    EXPECT_EQ(host.FindAll<LoadingScene>(true).size(), 1u);
}

} // namespace
