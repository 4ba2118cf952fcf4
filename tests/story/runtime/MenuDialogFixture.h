/*
 * Puts menu commands into flowchart blocks, runs them by stepping the host in frames of 0.02 s,
 * and reads the outcome from the option buttons, the rendered screen text, the log or the story
 * record. Globals are reset before the scene is built and again on teardown, since the setup goes
 * through shared objects such as the asset store and the player. Blocks made by Target log their
 * name, which is how Ran tells which option was followed.
 */
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/ViewReader.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "flowchart/FrameworkCommands.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "shell/startup/GameContent.h"
#include "story/assets/current/Story.h"
#include "story/runtime/choices/Menu.h"
#include "story/runtime/choices/MenuDialog.h"
#include "story/runtime/choices/MenuTimer.h"
#include "support/CurrentStory.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TestGlobals.h"

// An episode scene with the shipped dialog service, coins panel and menu dialog templates, a
// player, the story "QY_Cover" current, and a flowchart whose blocks note when they run.
class MenuDialogFixture : public EngineTest {
protected:
    // Static, so the locator lambda in the constructor can use it without capturing the fixture.
    static inline const std::filesystem::path kContent = std::filesystem::path(STORIES_FIXTURES) / "../../content";

    MenuDialogFixture() {
        ResetGlobals();
        RegisterGameContent();
        // A key becomes a JSON path under shell, so "Prefabs/CoinsPanel" is looked up as
        // shell/Prefabs/CoinsPanel.json. A key with no such file yields nullopt.
        engine::AssetStore::Shared().SetLocator([](const std::string& key) -> std::optional<std::filesystem::path> {
            if (auto file = kContent / "shell" / (key + ".json"); std::filesystem::exists(file)) return file;
            return std::nullopt;
        });
        engine::Localization::LoadFolder(kContent / "localization");
        host.CreateScene("QY1");
        engine::Templates::Instantiate("Prefabs/ModalManager");
        engine::Templates::Instantiate("Prefabs/CoinsPanel");
        Player::Instance();
        BindCurrentStory("QY_Cover");
        flowchart = &host.CreateObject("Flowchart").Add<Quillon::Flowchart>();
        host.Step(0.02);
    }
    // Runs before the members are destroyed, so the log capture still exists during this reset.
    ~MenuDialogFixture() override { ResetGlobals(); }

    // A block that notes its name when it runs.
    Quillon::Block& Target(const std::string& name) {
        auto& block = flowchart->AddBlock(name);
        auto& note = block.AddCommand<Quillon::DebugLog>();
        note.logMessage.val = "ran " + name;
        return block;
    }
    Quillon::Menu& AddMenu(Quillon::Block& block, const std::string& text, int price, Quillon::Block* target) {
        auto& menu = block.AddCommand<Quillon::Menu>();
        menu.LoadData(text, price, target);
        return menu;
    }
    // Relies on the exact prefix that Target puts in front of the name; change both together.
    bool Ran(const std::string& name) const { return log.Contains("ran " + name); }

    // Steps until the block has added its options and finished (0.1 s per option).
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds / 0.02 + 0.5)); }

    // A count of zero or less steps nothing. StepSeconds rounds to the nearest frame: 0.1 s gives
    // 0.1 / 0.02 + 0.5 = 5.5, cut to 5 frames.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) host.Step(0.02);
    }
    Quillon::MenuDialog& Dialog() { return *Quillon::MenuDialog::GetMenuDialog(); }
    // The shown option buttons in order, and their label and price texts.
    std::vector<engine::UiButton*> Shown() {
        std::vector<engine::UiButton*> shown;
        // Cached buttons may be empty handles or switched off, and both are skipped; the rest keep
        // their cached order.
        for (const auto& b : Dialog().cachedButtons)
            if (b && b->GetObject().IsActive()) shown.push_back(b.Get());
        return shown;
    }
    static std::string Label(engine::UiButton& b) {
        return b.GetObject().FindChild("Text")->Get<engine::UiText>()->Text();
    }
    static std::optional<std::string> Price(engine::UiButton& b) {
        auto* price = b.GetObject().FindChild("priceGO");
        // A hidden price object gives nullopt, which keeps "no price shown" distinct from an empty
        // price text.
        if (!price->IsActive()) return std::nullopt;
        return price->Get<engine::UiText>()->Text();
    }
    std::string Screen() { return engine::TextRenderer::FrameText(engine::ViewReader::Read(host)); }
    PurchasedItems& Record() { return *Story::Instance().purchaseItem(); }

    LogCapture log;
    Quillon::Flowchart* flowchart = nullptr;
};
