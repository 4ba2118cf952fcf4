#pragma once
#include <optional>
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiText.h"

namespace engine {

// Binds a text to a localization key: it shows the key's text in the current language and follows
// every language switch while enabled. With no translation it shows the fallback text when one is
// set, else nothing. Named tokens fill "{name}" places.
class UiLocalized : public Component {
public:
    // The text it writes; the UiText on its own object when unset.
    Handle<UiText> target;

    const std::string& Key() const { return key_; }
    void SetKey(std::string key);
    const std::optional<std::string>& Fallback() const { return fallback_; }
    void SetFallback(std::optional<std::string> text);
    void SetTokens(Localization::Tokens tokens);
    // Writes the text now.
    void Refresh();
    // What it shows for the current language.
    std::string Resolve() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string key_;
    std::optional<std::string> fallback_;
    Localization::Tokens tokens_;
    Subscription languageChanged_;
};

} // namespace engine
