/*
 * Sets up the engine for overlay tests: component registration first, then a locator that maps
 * template keys to JSON files, then a scene for the overlay to live in. MakeOverlay instantiates
 * the template and steps one frame, and the lookup helpers then address its objects by path below
 * the overlay root.
 */
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/AssetStore.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "shell/loading/LoadingScene.h"
#include "shell/overlay/UIOverlay.h"
#include "shell/settings/SettingsUI.h"
#include "shell/startup/GameContent.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

// An episode scene holding the shipped overlay template; templates come from content/shell, then
// from tests/fixtures/shell (test-only windows for the parts that are not built here).
class OverlayFixture : public EngineTest {
protected:
    static inline const std::filesystem::path kContent = std::filesystem::path(STORIES_FIXTURES) / "../../content";

    OverlayFixture() {
        RegisterGameContent();
        // Stand-ins whose own registration comes with their parts.
        engine::ComponentRegistry::Shared().Register<SettingsUI>("SettingsUI");
        engine::ComponentRegistry::Shared().Register<LoadingScene>("LoadingScene");
        // A key becomes a relative path plus ".json", and the first root that has the file wins:
        // "Prefabs/UIOverlay" is tried under content/shell before the fixtures. A key found in
        // neither yields nullopt.
        engine::AssetStore::Shared().SetLocator([](const std::string& key) -> std::optional<std::filesystem::path> {
            for (const auto& root : {kContent / "shell", std::filesystem::path(STORIES_FIXTURES) / "shell"})
                if (auto file = root / (key + ".json"); std::filesystem::exists(file)) return file;
            return std::nullopt;
        });
        // The scene name matters to tests that read it back: the wardrobe test expects "QY1" as
        // the scene to return to.
        host.CreateScene("QY1");
    }

    UIOverlay& MakeOverlay() {
        auto& root = engine::Templates::Instantiate("Prefabs/UIOverlay");
        host.Step(0.02); // wake, start
        return *root.Get<UIOverlay>();
    }
    engine::Object& Part(UIOverlay& overlay, const std::string& path) {
        auto* found = overlay.GetObject().FindDescendant(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Takes a direct child name of "Content"; buttons nested under PlayerUI need Part with the
    // longer path.
    engine::UiButton& Button(UIOverlay& overlay, const std::string& name) {
        return *Part(overlay, "Content/" + name).Get<engine::UiButton>();
    }
    std::string Text(UIOverlay& overlay, const std::string& path) {
        return Part(overlay, "Content/PlayerUI/" + path).Get<engine::UiText>()->Text();
    }
    bool Shown(UIOverlay& overlay, const std::string& path) {
        return Part(overlay, "Content/PlayerUI/" + path).IsActive();
    }

    LogCapture log;
};
