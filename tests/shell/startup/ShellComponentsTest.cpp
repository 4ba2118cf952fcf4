/*
 * Opens dialogs from the templates and language table shipped in content/. SetUp registers the
 * component types, points the AssetStore at the files, loads English and instantiates the
 * ModalManager; each test then shows dialogs through ModalManager and checks their texts or
 * buttons.
 */
#include "shell/startup/ShellComponents.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "dialogs/TextInputModal.h"
#include "engine/AssetStore.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TestGlobals.h"

using namespace engine;
using namespace Halden::UI::Modal;

namespace {

const std::filesystem::path kContent = std::filesystem::path(STORIES_FIXTURES) / ".." / ".." / "content";

// The shipped dialog templates and table, loaded from content/ through the documents.
class ShellComponentsTest : public EngineTest {
protected:
    void SetUp() override {
        ResetGlobals();
        RegisterEngineComponents();
        RegisterShellComponents();
        // Maps a key to a file under content/shell: "Prefabs/ModalManager" becomes
        // Prefabs/ModalManager.json there. A key without a file gives nullopt. It is set before
        // Instantiate, which asks for that key.
        AssetStore::Shared().SetLocator([](const std::string& key) -> std::optional<std::filesystem::path> {
            auto file = kContent / "shell" / (key + ".json");
            if (std::filesystem::exists(file)) return file;
            return std::nullopt;
        });
        ASSERT_TRUE(Localization::LoadFolder(kContent / "localization"));
        Localization::SetLanguage("English");
        Templates::Instantiate("Prefabs/ModalManager");
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGlobals();
    }

    // Skips empty handles and inactive buttons, and keeps the order of m_Buttons.
    static std::vector<UiButton*> Shown(Halden::UI::Modal::Modal& dialog) {
        std::vector<UiButton*> shown;
        for (const auto& b : dialog.m_Buttons)
            if (b && b->GetObject().IsActive()) shown.push_back(b.Get());
        return shown;
    }
    LogCapture log;
};

TEST_F(ShellComponentsTest, ShippedTableHoldsTheNamedTemplatesAndEachOpens) {
    ASSERT_NE(ModalManager::Instance(), nullptr);
    for (const char* id : {"Default", "TextInput", "Daily", "Shop"}) {
        ASSERT_NE(ModalManager::Instance()->m_ModalDatabase->Find(id), nullptr) << id;
        // The std::string makes this compare the text; two char pointers would be compared by
        // address. TextInput is opened with "promo", the others with "Congratulations".
        auto dialog = ModalManager::Show(id, id == std::string("TextInput") ? "promo" : "Congratulations", "FreeCoins",
                                         {ModalButton("OK")});
        ASSERT_FALSE(dialog.Empty()) << id;
        ASSERT_EQ(Shown(*dialog).size(), 1u) << id;
        Shown(*dialog)[0]->Click();
        StepFrames(1);
        // Show gives a handle that turns empty once the dialog is destroyed, here one frame after
        // the click.
        EXPECT_TRUE(dialog.Empty()) << id;
    }
    EXPECT_FALSE(log.Mentions("Error!"));
}

TEST_F(ShellComponentsTest, DefaultTemplateShowsTheDialogTableRow) {
    // "UserLoginFailed": "OK" closes, "CopyUID" copies; the failure message is the error line.
    ModalManager::Show("UserLoginFailed", {ModalButton("OK"), ModalButton("CopyUID")}, true, "timeout");
    // Modal holds the dialog now open as its base type; the cast gives null if another kind was
    // opened.
    auto* dialog = dynamic_cast<GenericModal*>(ModalManager::Modal.Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Body->Text(), "The player profile could not be loaded.");
    EXPECT_EQ(dialog->m_Error->Text(), "timeout");
    auto buttons = Shown(*dialog);
    ASSERT_EQ(buttons.size(), 2u);
    // Buttons appear in the order given, so index 1 is "CopyUID", labelled from the English table.
    EXPECT_EQ(buttons[1]->GetObject().FindChild("Label")->Get<UiText>()->Text(), "Copy UID");
    EXPECT_TRUE(dialog->Backgroung->IsEnabled());
}

TEST_F(ShellComponentsTest, TextInputTemplateMasksAPasswordAndShowsItsToggle) {
    ModalManager::Show("TextInput", "password", "", {ModalButton("OK"), ModalButton("Сancel")});
    auto* dialog = dynamic_cast<TextInputModal*>(ModalManager::Modal.Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Title->Text(), "Password");
    dialog->m_Input->SetText("Secret1");
    // One asterisk for each of the seven characters. The input keeps the real text, which the
    // toggle brings back.
    EXPECT_EQ(dialog->m_Input->textComponent->Text(), "*******");
    ASSERT_TRUE(dialog->m_Toggle->GetObject().IsActive());
    dialog->m_Toggle->Click();
    EXPECT_EQ(dialog->m_Input->textComponent->Text(), "Secret1");
}

} // namespace
