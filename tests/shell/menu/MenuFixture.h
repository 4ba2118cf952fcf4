#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/ContentDelivery.h"
#include "engine/Templates.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/ViewReader.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/startup/ConnectivityManager.h"
#include "shell/loading/LoadingFixture.h"
#include "shell/menu/AnimMove.h"
#include "shell/menu/Covers.h"
#include "shell/menu/StoryPreview.h"
#include "shell/startup/GameContent.h"
#include "story/assets/current/Cover.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/OpenDialog.h"
#include "support/TempFolder.h"

// The shipped content (shell, the story QY, the menu package and the language tables) in English,
// the dialog service and the reachability probe on the boot scene, and the player record. LoadMenu
// opens the shipped "menuNew"; tests read it the way the terminal front end does.
class MenuFixture : public EngineTest {
protected:
    MenuFixture() {
        const auto shipped = std::filesystem::path(STORIES_FIXTURES) / ".." / ".." / "content";
        for (const char* package : {"shell", "qy", "menu", "localization"})
            std::filesystem::create_directory_symlink(std::filesystem::canonical(shipped / package),
                                                      folder.Path() / package);
        engine::ContentDelivery::Reset(folder.Path());
        content().Attach(host);
        RegisterGameContent();
        engine::Localization::LoadFolder(folder.Path() / "localization");
        engine::Localization::SetLanguage("English");

        host.CreateScene("loader");
        engine::Templates::Instantiate("Prefabs/ModalManager");
        auto& probe = host.CreateObject("Connectivity").Add<Corvane::Utilities::ConnectivityManager>();
        probe.http = http;
        probe.pingUrl = probe.fallbackUrl = "http://probe.test/";
        Player::Instance();
    }

    static engine::ContentDelivery& content() { return engine::ContentDelivery::Shared(); }
    static std::shared_ptr<Cover> QY() { return engine::AssetStore::Shared().Load<Cover>("stories/QY_Cover"); }
    static PurchasedItems& Record() { return Player::GetOrCreatePurchasedItems("QY_Cover"); }

    void LoadMenu() {
        (void)content().LoadScene("menuNew");
        for (int i = 0; i < 10 && host.ActiveSceneName() != "menuNew"; ++i) StepFrames(1);
        ASSERT_EQ(host.ActiveSceneName(), "menuNew");
        StepFrames(1);
    }
    StoryPreview& Preview() const {
        auto* preview = host.Find<StoryPreview>(true);
        EXPECT_NE(preview, nullptr);
        return *preview;
    }

    engine::View Screen() const { return engine::ViewReader::Read(host); }
    std::string Frame() const { return engine::TextRenderer::FrameText(Screen()); }
    // The visible element whose text is exactly `text`, or null.
    const engine::ViewElement* Shown(const std::string& text) const {
        static engine::View view;
        view = Screen();
        for (const auto& screen : view.screens)
            for (const auto& element : screen.elements)
                if (element.text == text) return &element;
        return nullptr;
    }
    // The first numbered control labelled `label` (the topmost dialog's come first), or null.
    const engine::ViewElement* Numbered(const std::string& label) const {
        static engine::View view;
        view = Screen();
        for (int n = 1; n <= view.ChoiceCount(); ++n)
            if (view.Choice(n)->text == label) return view.Choice(n);
        return nullptr;
    }
    // Presses the shown control labelled `label` as a player would, then lets the slide finish.
    bool Press(const std::string& label, int frames = 30) {
        const auto* element = Numbered(label);
        if (!element) element = Shown(label);
        auto* button = element ? dynamic_cast<engine::UiButton*>(element->control.Get()) : nullptr;
        if (!button || !element->usable) {
            ADD_FAILURE() << "no usable control " << label << " in\n" << Frame();
            return false;
        }
        button->Click();
        StepFrames(frames);
        return true;
    }

    static Halden::UI::Modal::GenericModal* OpenDialog() { return dialogs::Open(); }
    static bool DialogShows(const std::string& key) { return dialogs::Shows(key); }

    TempFolder folder;
    LogCapture log;
    std::shared_ptr<SwitchableHttp> http = std::make_shared<SwitchableHttp>();
};
