#include "dialogs/TextInputModal.h"

#include <algorithm>
#include <string_view>

#include "common/Text.h"
#include "dialogs/GenericModalContent.h"
#include "dialogs/TextInputSinks.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/localization/Localization.h"

namespace Halden::UI::Modal {

using engine::Localization;
using engine::UiInput;

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsNullOrWhiteSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c); });
}

bool HasAny(std::string_view text, std::string_view set) { return text.find_first_of(set) != std::string_view::npos; }

bool HasRange(std::string_view text, char first, char last) {
    return std::any_of(text.begin(), text.end(), [&](char c) { return c >= first && c <= last; });
}

// Characters (code points) after the last line break: a search for ".{6,10}$" matches exactly when
// there are at least six, so longer passwords pass too.
std::size_t CharactersOnLastLine(std::string_view text) {
    std::size_t start = 0;
    for (std::string_view lineEnd : {"\n", "\r", "\u2028", "\u2029"}) // the last two end a line too
        if (const auto at = text.rfind(lineEnd); at != std::string_view::npos)
            start = std::max(start, at + lineEnd.size());
    return common::CodePointCount(text.substr(start));
}

} // namespace

void TextInputModal::OnWake() {
    if (auto* close = m_Close.Get()) {
        auto self = GetHandle<TextInputModal>();
        auto button = m_Close;
        close->AddClickAction([self, button] {
            if (auto* modal = self.Get()) modal->Close();
            if (auto* b = button.Get()) b->RemoveAllClickActions();
        });
    }
    if (auto* toggle = m_Toggle.Get()) {
        auto self = GetHandle<TextInputModal>();
        toggle->ValueChanged().Subscribe([self](bool on) {
            if (auto* modal = self.Get()) modal->UpdateContentType(on);
        });
    }
    FindBackdrop();
    HideButtons();
    JoinOpenModals();
}

void TextInputModal::Show(std::shared_ptr<const ModalContentBase> modalContent,
                          const std::vector<ModalButton>& modalButton, bool back) {
    const auto* content = dynamic_cast<const GenericModalContent*>(modalContent.get());
    if (!content) {
        engine::Log::Error("A text-input dialog needs a generic content whose title names its mode");
        return;
    }
    if (auto* backdrop = Backgroung.Get()) backdrop->Enable(back);
    mode_ = content->Title;

    struct ModeRow {
        const char* mode;
        const char* title;
        std::optional<UiInput::ContentType> type;
        bool showToggle;
    };
    static const ModeRow modes[] = {
        {"email", "Email", UiInput::ContentType::Email, false},
        {"password", "Password", UiInput::ContentType::Password, true},
        {"promo", "Promocode", UiInput::ContentType::Standard, false},
        {"phone", "Phone", UiInput::ContentType::Standard, false},
        {"code", "Code", UiInput::ContentType::Standard, false},
    };
    for (const auto& row : modes) {
        if (mode_ != row.mode) continue;
        if (auto* title = m_Title.Get()) title->SetText(Localization::TextOrEmpty(row.title));
        if (auto* input = m_Input.Get()) {
            input->SetContentType(*row.type);
            input->RefreshLabel();
        }
        if (row.showToggle)
            if (auto* toggle = m_Toggle.Get()) toggle->GetObject().Activate(true);
    }

    auto self = GetHandle<TextInputModal>();
    SetUpButtons(modalButton, [self]() -> bool {
        auto* modal = self.Get();
        if (!modal) return false;
        const std::string typed = modal->m_Input ? modal->m_Input->Text() : std::string();
        const std::string& mode = modal->mode_;
        if (mode == "code") TextInputSinks::code = typed;
        else if (mode == "phone") TextInputSinks::phone = typed;
        else if (mode == "email") {
            TextInputSinks::email = typed;
            if (!modal->IsEmail(typed)) return modal->Refuse(modal->ErrorMessage.c_str());
        } else if (mode == "password") {
            TextInputSinks::password = typed;
            if (!modal->IsPassword(typed)) {
                TextInputSinks::Wipe(TextInputSinks::password); // nobody will use a refused password
                return modal->Refuse(modal->ErrorMessage.c_str());
            }
        } else if (mode == "promo") TextInputSinks::promo = typed;
        else return false; // a mode this dialog does not know: its buttons do nothing
        return true;
    });
}

bool TextInputModal::Refuse(const char* reason) {
    // The reason shows in place of the title; a reason without translation shows its key, so the
    // player always learns why.
    if (auto* title = m_Title.Get()) title->SetText(Localization::TextOrKey(reason));
    return false;
}

bool TextInputModal::IsEmail(const std::string& emailaddress) {
    if (IsNullOrWhiteSpace(emailaddress)) {
        ErrorMessage = "EmailEmpty";
        return false;
    }
    const auto at = emailaddress.find('@');
    const bool oneAt = at != std::string::npos && emailaddress.find('@', at + 1) == std::string::npos;
    const bool blank = std::any_of(emailaddress.begin(), emailaddress.end(), [](char c) { return IsBlank(c); });
    if (!oneAt || at == 0 || at + 1 == emailaddress.size() || blank) {
        ErrorMessage = "EmailInvalid";
        return false;
    }
    return true;
}

bool TextInputModal::IsPassword(const std::string& password) {
    const char* failed = nullptr;
    if (IsNullOrWhiteSpace(password)) failed = "PasswordEmpty";
    else if (!HasRange(password, 'a', 'z')) failed = "PasswordLower";
    else if (!HasRange(password, 'A', 'Z')) failed = "PasswordUpper";
    else if (CharactersOnLastLine(password) < 6) failed = "PasswordCharacters";
    else if (!HasRange(password, '0', '9')) failed = "PasswordNumeric";
    else if (HasAny(password, "!@#$%^&*()_+=[{]};:<>|./?,-")) failed = "PasswordSpecial";
    if (!failed) return true;
    ErrorMessage = failed;
    return false;
}

void TextInputModal::UpdateContentType(bool toggle) {
    if (auto* t = m_Toggle.Get())
        if (auto* mark = t->graphic.Get()) mark->Enable(!toggle);
    if (auto* input = m_Input.Get()) {
        input->SetContentType(toggle ? UiInput::ContentType::Standard : UiInput::ContentType::Password);
        input->RefreshLabel();
    }
}

} // namespace Halden::UI::Modal
