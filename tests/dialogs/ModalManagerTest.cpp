#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "dialogs/TextInputModal.h"
#include "dialogs/TextInputSinks.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiLocalized.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TestGlobals.h"

using namespace engine;
using namespace Halden::UI::Modal;

namespace {

// Dialog templates made in code: "Default" with two answer buttons, "TextInput" with two.
class ModalManagerTest : public EngineTest {
protected:
    void SetUp() override {
        ResetGlobals();
        Localization::SetLanguageEntries("English", {{"Internet", "No connection"},
                                                     {"Retry", "Try again"},
                                                     {"OK", "Okay"},
                                                     {"Email", "Your e-mail"},
                                                     {"Password", "Your password"},
                                                     {"EmailInvalid", "Bad e-mail"},
                                                     {"Title", "A title"}});
        auto database = std::make_shared<ModalDatabase>();
        database->m_ModalData = {
            {"Default", "Prefabs/Default"}, {"TextInput", "Prefabs/TextInput"}, {"Broken", "Prefabs/Nothing"}};
        ModalManager::SetTemplateSource([this](const std::string& prefab, Object& parent) -> Object* {
            if (prefab == "Prefabs/Default") return &MakeGeneric(parent);
            if (prefab == "Prefabs/TextInput") return &MakeTextInput(parent);
            return nullptr;
        });
        auto& object = host.CreateObject("Modals");
        object.Add<ModalManager>().m_ModalDatabase = database;
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGlobals();
    }

    static UiButton& AddButton(Object& parent, const std::string& name) {
        auto& object = H().CreateObject(name, &parent);
        auto& button = object.Add<UiButton>();
        auto& label = H().CreateObject("Label", &object);
        label.Add<UiText>();
        label.Add<UiLocalized>();
        return button;
    }
    static Host& H() { return Host::Current(); }

    Object& MakeGeneric(Object& parent) {
        auto& root = H().CreateObject("Dialog", &parent);
        root.Activate(false); // filled before it wakes, as a loaded template is
        root.Add<UiImage>();
        auto& dialog = root.Add<GenericModal>();
        dialog.m_Title = H().CreateObject("Title", &root).Add<UiText>().GetHandle<UiText>();
        dialog.m_Body = H().CreateObject("Body", &root).Add<UiText>().GetHandle<UiText>();
        auto& error = H().CreateObject("Error", &root);
        error.Activate(false);
        auto& errorText = error.Add<UiText>();
        errorText.SetText("template error line");
        dialog.m_Error = errorText.GetHandle<UiText>();
        AddButton(root, "First");
        AddButton(root, "Second");
        root.Activate(true);
        return root;
    }

    Object& MakeTextInput(Object& parent) {
        auto& root = H().CreateObject("Input", &parent);
        root.Activate(false);
        root.Add<UiImage>();
        auto& dialog = root.Add<TextInputModal>();
        dialog.m_Title = H().CreateObject("Title", &root).Add<UiText>().GetHandle<UiText>();
        auto& field = H().CreateObject("Field", &root);
        dialog.m_Input = field.Add<UiInput>().GetHandle<UiInput>();
        auto& toggleObject = H().CreateObject("Show", &root);
        toggleObject.Activate(false);
        auto& toggle = toggleObject.Add<UiToggle>();
        toggle.graphic = H().CreateObject("Mark", &toggleObject).Add<UiImage>().GetHandle<UiImage>();
        dialog.m_Toggle = toggle.GetHandle<UiToggle>();
        dialog.m_Close = AddButton(root, "Close").GetHandle<UiButton>();
        dialog.m_Buttons = {AddButton(root, "First").GetHandle<UiButton>(),
                            AddButton(root, "Second").GetHandle<UiButton>()};
        root.Activate(true);
        return root;
    }

    // The open dialog's visible buttons, in order.
    static std::vector<UiButton*> ShownButtons(Halden::UI::Modal::Modal& dialog) {
        std::vector<UiButton*> shown;
        for (const auto& b : dialog.m_Buttons)
            if (b && b->GetObject().IsActive()) shown.push_back(b.Get());
        return shown;
    }
    static std::string LabelOf(UiButton& button) {
        return button.GetObject().FindChild("Label")->Get<UiText>()->Text();
    }
    GenericModal* Open() { return dynamic_cast<GenericModal*>(ModalManager::Modal.Get()); }

    LogCapture log;
};

TEST_F(ModalManagerTest, ShowsTranslatedTitleBodyAndButtonsAndReturnsAWeakHandle) {
    auto handle = ModalManager::Show("Default", "Title", "Internet", {ModalButton("Retry"), ModalButton("Not a key")});
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(handle.Get(), dialog);
    EXPECT_EQ(dialog->m_Title->Text(), "A title");
    EXPECT_EQ(dialog->m_Body->Text(), "No connection");
    auto buttons = ShownButtons(*dialog);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(LabelOf(*buttons[0]), "Try again");
    EXPECT_EQ(LabelOf(*buttons[1]), "Not a key"); // shown as written
    EXPECT_TRUE(log.Contains("SHOW TEXT Title :A title"));

    buttons[0]->Click(); // no action, closes
    StepFrames(1);
    EXPECT_TRUE(handle.Empty());
    EXPECT_TRUE(ModalManager::openModals.empty());
}

TEST_F(ModalManagerTest, MissingTranslationsLeaveTheTitleEmptyAndShowBodyAndLabelKeys) {
    // "ОК" begins with a Cyrillic letter: it is not the key "OK".
    ModalManager::Show("Default", "NoSuchTitle", "NoSuchBody", {ModalButton("ОК"), ModalButton("OK")});
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Title->Text(), "");
    EXPECT_EQ(dialog->m_Body->Text(), "NoSuchBody");
    auto buttons = ShownButtons(*dialog);
    EXPECT_EQ(LabelOf(*buttons[0]), "ОК");
    EXPECT_EQ(LabelOf(*buttons[1]), "Okay");
}

TEST_F(ModalManagerTest, ErrorLineIsVerbatimOrLeftAsTheTemplateHasIt) {
    ModalManager::Show("Internet", {ModalButton("OK")});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->m_Error->Text(), "template error line");
    EXPECT_FALSE(Open()->m_Error->GetObject().IsActive());
    ShownButtons(*Open())[0]->Click();
    StepFrames(2);
    ModalManager::Show("Internet", {ModalButton("OK")}, false, "Internet {0} <b>raw</b>");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->m_Error->Text(), "Internet {0} <b>raw</b>");
    EXPECT_TRUE(Open()->m_Error->GetObject().IsActive());
    EXPECT_FALSE(Open()->Backgroung->IsEnabled()); // backdrop off
}

TEST_F(ModalManagerTest, SecondRequestOfTheFrameOpensAfterTheFirstIsGone) {
    auto first = ModalManager::Show("First", {ModalButton("OK")});
    auto second = ModalManager::Show("Second", {ModalButton("OK")});
    EXPECT_EQ(second, first); // still the dialog opened before it
    StepFrames(3);
    ASSERT_EQ(ModalManager::openModals.size(), 1u);
    EXPECT_EQ(Open()->m_Body->Text(), "First");
    ShownButtons(*Open())[0]->Click();
    StepFrames(1); // closed at the end of this frame
    StepFrames(1); // the waiting request looks and opens
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->m_Body->Text(), "Second");
    EXPECT_TRUE(first.Empty());
}

TEST_F(ModalManagerTest, MissingTemplateIsLoggedShowsNothingAndDoesNotBlockTheNext) {
    ModalManager::Show("Default", "", "Open", {ModalButton("OK")});
    ModalManager::Show("Nope", "", "Lost", {ModalButton("OK")});
    ModalManager::Show("Broken", "", "Lost too", {ModalButton("OK")});
    ModalManager::Show("Default", "", "Third", {ModalButton("OK")});
    StepFrames(2);
    EXPECT_FALSE(log.Mentions("Nope")); // it waits its turn first
    ShownButtons(*Open())[0]->Click();
    StepFrames(3);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "Error! Failed to get a modal prefab with the identifier: Nope. "
                                                      "Ensure that the identifier matches the one in the database"));
    EXPECT_TRUE(log.Mentions("Prefabs/Nothing"));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->m_Body->Text(), "Third");
}

TEST_F(ModalManagerTest, SurplusButtonsAreLoggedAndLeftOut) {
    ModalManager::Show("Three", {ModalButton("A"), ModalButton("B"), ModalButton("C")});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(ShownButtons(*Open()).size(), 2u);
    EXPECT_TRUE(log.Contains(common::LogLevel::Error,
                             "Maximum number of buttons of this modal is 2. But 3 ModalButton was "
                             "given. To display all buttons increase the size of the button array "
                             "to at least 3"));
}

TEST_F(ModalManagerTest, ClickRunsTheActionThenClosesAndAnOpenButtonAnswersOnce) {
    std::vector<std::string> journal;
    ModalManager::Show("Body", {ModalButton(
                                    "Stay", [&] { journal.push_back("stay"); }, false),
                                ModalButton("Go", [&] {
                                    journal.push_back(ModalManager::openModals.size() == 1 ? "go while open" : "go");
                                })});
    auto buttons = ShownButtons(*Open());
    ModalHandle handle = ModalManager::Modal;
    buttons[0]->Click();
    buttons[0]->Click(); // its actions were removed by the first press
    StepFrames(1);
    EXPECT_FALSE(handle.Empty());
    buttons[1]->Click();
    StepFrames(1);
    EXPECT_TRUE(handle.Empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"stay", "go while open"}));
}

TEST_F(ModalManagerTest, DuplicateManagerDestroysItselfAndDialogsSurviveSceneChanges) {
    auto& duplicate = host.CreateObject("Another");
    duplicate.Add<ModalManager>();
    auto gone = duplicate.GetHandle();
    StepFrames(1);
    EXPECT_TRUE(gone.Empty());
    ASSERT_NE(ModalManager::Instance(), nullptr);
    EXPECT_EQ(ModalManager::Instance()->GetObject().GetScene(), &host.PersistentScene());
    ModalManager::Show("Stays", {ModalButton("OK")});
    host.SetSceneSource([](const std::string&, Scene&) { return true; });
    host.LoadScene("menuNew");
    StepFrames(2);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->m_Body->Text(), "Stays");
}

class TextInputModalTest : public ModalManagerTest {
protected:
    TextInputModal* OpenInput(const std::string& mode, std::vector<ModalButton> buttons) {
        ModalManager::Show("TextInput", mode, "", std::move(buttons));
        return dynamic_cast<TextInputModal*>(ModalManager::Modal.Get());
    }
};

TEST_F(TextInputModalTest, PasswordRulesInOrder) {
    TextInputModal& dialog = *OpenInput("password", {ModalButton("OK")});
    struct Case {
        std::string text;
        const char* error; // null: accepted
    };
    for (const Case& c :
         {Case{"abcDE1", nullptr}, Case{"abcdefGHIJ123", nullptr}, Case{"   ", "PasswordEmpty"},
          Case{"ABC123", "PasswordLower"}, Case{"abc1", "PasswordUpper"}, Case{"abC12", "PasswordCharacters"},
          Case{"abcDEF!1", "PasswordSpecial"}, Case{"abcDEFgh", "PasswordNumeric"},
          Case{"aB1\nxyz", "PasswordCharacters"}, Case{"abcDE1 -", "PasswordSpecial"}}) {
        dialog.ErrorMessage.clear();
        EXPECT_EQ(dialog.IsPassword(c.text), c.error == nullptr) << c.text;
        EXPECT_EQ(dialog.ErrorMessage, c.error ? c.error : "") << c.text;
    }
}

TEST_F(TextInputModalTest, EmailRule) {
    TextInputModal& dialog = *OpenInput("email", {ModalButton("OK")});
    struct Case {
        std::string text;
        const char* error;
    };
    for (const Case& c :
         {Case{"ada@example.org", nullptr}, Case{"a@b", nullptr}, Case{"   ", "EmailEmpty"}, Case{"", "EmailEmpty"},
          Case{"ada.example.org", "EmailInvalid"}, Case{"@example.org", "EmailInvalid"}, Case{"ada@", "EmailInvalid"},
          Case{"ada@@example.org", "EmailInvalid"}, Case{"a@b@c", "EmailInvalid"},
          Case{"ada lovelace@example.org", "EmailInvalid"}, Case{" ada@example.org", "EmailInvalid"}}) {
        dialog.ErrorMessage.clear();
        EXPECT_EQ(dialog.IsEmail(c.text), c.error == nullptr) << c.text;
        EXPECT_EQ(dialog.ErrorMessage, c.error ? c.error : "") << c.text;
    }
}

TEST_F(TextInputModalTest, RefusedEmailKeepsTheDialogOpenWithTheReasonAsTitle) {
    int confirmed = 0;
    TextInputModal* dialog = OpenInput("email", {ModalButton("OK", [&] { ++confirmed; })});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Title->Text(), "Your e-mail");
    EXPECT_EQ(dialog->m_Input->GetContentType(), UiInput::ContentType::Email);
    ModalHandle handle = ModalManager::Modal;
    dialog->m_Input->SetText("not an address");
    ShownButtons(*dialog)[0]->Click();
    StepFrames(1);
    ASSERT_FALSE(handle.Empty());
    EXPECT_EQ(dialog->m_Title->Text(), "Bad e-mail");
    EXPECT_EQ(TextInputSinks::email, "not an address"); // stored before the check
    dialog->m_Input->SetText("ada@example.org");
    ShownButtons(*dialog)[0]->Click(); // the button kept its action
    StepFrames(1);
    EXPECT_TRUE(handle.Empty());
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(TextInputSinks::email, "ada@example.org");
}

TEST_F(TextInputModalTest, PasswordIsMaskedHandedOverOnceAndNeverLogged) {
    std::string used;
    TextInputModal* dialog = OpenInput("password", {ModalButton("OK", [&] { used = TextInputSinks::TakePassword(); })});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Input->GetContentType(), UiInput::ContentType::Password);
    EXPECT_TRUE(dialog->m_Toggle->GetObject().IsActive());
    dialog->m_Toggle->SetIsOn(true); // show the password
    EXPECT_EQ(dialog->m_Input->GetContentType(), UiInput::ContentType::Standard);
    EXPECT_FALSE(dialog->m_Toggle->graphic->IsEnabled());

    dialog->m_Input->SetText("secretA"); // no digit: refused and wiped at once
    ShownButtons(*dialog)[0]->Click();
    EXPECT_EQ(TextInputSinks::password, "");
    dialog->m_Input->SetText("Secret12");
    ShownButtons(*dialog)[0]->Click();
    StepFrames(1);
    EXPECT_EQ(used, "Secret12");
    EXPECT_EQ(TextInputSinks::password, ""); // taken by the flow that used it
    EXPECT_FALSE(log.Mentions("Secret12"));
    EXPECT_FALSE(log.Mentions("secretA"));
}

TEST_F(TextInputModalTest, UnknownModeKeepsTitleAndTypeAndItsButtonsDoNothing) {
    int pressed = 0;
    TextInputModal* dialog = OpenInput("nickname", {ModalButton("OK", [&] { ++pressed; })});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_Title->Text(), "");
    EXPECT_EQ(dialog->m_Input->GetContentType(), UiInput::ContentType::Standard);
    ModalHandle handle = ModalManager::Modal;
    ShownButtons(*dialog)[0]->Click();
    StepFrames(1);
    EXPECT_FALSE(handle.Empty());
    EXPECT_EQ(pressed, 0);
    dialog->m_Close->Click(); // the close button always closes
    StepFrames(1);
    EXPECT_TRUE(handle.Empty());
}

TEST_F(TextInputModalTest, CodeAndPromoGoToTheirSinks) {
    OpenInput("code", {ModalButton("OK")});
    auto* dialog = dynamic_cast<TextInputModal*>(ModalManager::Modal.Get());
    dialog->m_Input->SetText("123456");
    ShownButtons(*dialog)[0]->Click();
    StepFrames(1);
    EXPECT_EQ(TextInputSinks::TakeCode(), "123456");
    EXPECT_EQ(TextInputSinks::code, "");
    OpenInput("promo", {ModalButton("OK")});
    dialog = dynamic_cast<TextInputModal*>(ModalManager::Modal.Get());
    dialog->m_Input->SetText(" SPRING ");
    ShownButtons(*dialog)[0]->Click();
    EXPECT_EQ(TextInputSinks::promo, " SPRING ");
}

} // namespace
