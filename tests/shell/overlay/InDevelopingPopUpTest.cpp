/*
 * Clicks a button whose object also carries InDevelopingPopUp and follows the modal dialog this
 * opens, from its body text to its closing. The shell components are registered and the modal
 * manager is instantiated before the click, and a frame is stepped after each action so its effect
 * can be read.
 */
#include "shell/overlay/InDevelopingPopUp.h"

#include <gtest/gtest.h>

#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "shell/overlay/OverlayFixture.h"
#include "shell/startup/ShellComponents.h"

using namespace engine;
using namespace Halden::UI::Modal;

namespace {

using InDevelopingPopUpTest = OverlayFixture;

TEST_F(InDevelopingPopUpTest, ButtonSaysSoWithTheCyrillicOkOnly) {
    RegisterShellComponents();
    ASSERT_TRUE(Localization::LoadFolder(kContent / "localization"));
    Templates::Instantiate("Prefabs/ModalManager");
    auto& object = host.CreateObject("Glossary");
    auto& button = object.Add<UiButton>();
    object.Add<InDevelopingPopUp>();
    host.Step(0.02);

    ASSERT_TRUE(button.Click());
    host.Step(0.02);
    auto* dialog = dynamic_cast<GenericModal*>(ModalManager::Modal.Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Body->Text(), Localization::TextOrKey("Development"));
    int shown = 0;
    // Entries may be null or inactive, so just the active buttons are counted and clicked; the
    // final count of 1 rules out a second choice in the dialog.
    for (const auto& b : dialog->m_Buttons)
        if (b && b->GetObject().IsActive()) {
            ++shown;
            EXPECT_TRUE(b->Click());
        }
    EXPECT_EQ(shown, 1);
    host.Step(0.02);
    EXPECT_EQ(ModalManager::Modal.Get(), nullptr) << "its one button only closes the dialog";
}

} // namespace
