#pragma once
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiText.h"

namespace engine {

// A one-line text entry field. The text it holds is shown through `textComponent`; a password field
// shows one mask character per typed character instead. The content type also tells an on-screen
// keyboard what to offer.
class UiInput : public Component {
public:
    enum class ContentType { Standard, Email, Password };

    bool interactable = true;
    int characterLimit = 0; // 0: no limit; counted in characters, not bytes
    Handle<UiText> textComponent;

    const std::string& Text() const { return text_; }
    // Sets the text (cut to the limit), shows it and announces the change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    ContentType GetContentType() const { return contentType_; }
    // Shown at once: a field turned into a password field must not keep its text readable on screen.
    void SetContentType(ContentType type) {
        contentType_ = type;
        RefreshLabel();
    }
    // What the field shows now.
    std::string DisplayText() const;
    void RefreshLabel();
    // The player confirms the entry.
    void Submit() { submitted_.Raise(text_); }

    Event<const std::string&>& ValueChanged() { return valueChanged_; }
    Event<const std::string&>& Submitted() { return submitted_; }

private:
    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    Event<const std::string&> valueChanged_;
    Event<const std::string&> submitted_;
};

} // namespace engine
