#pragma once
#include <any>
#include <string>
#include <vector>

#include "flowchart/Command.h"

namespace Quillon {

// Shows a note on the scene's notification panel. A short note goes on at once and hides after
// `_hideTime` seconds (3 when 0 or less); a note of 180 characters or more waits for the player's
// tap. A scene without a panel reports it once and goes on.
class NotificationCommand : public Command {
public:
    std::string text;
    float _hideTime = 0;

    void OnEnter() override;
    // The importer's setter: the first element, when it is a text, becomes `text`; anything else
    // clears it.
    void LoadData(const std::vector<std::any>& data) override;

    std::string GetSummary() const override { return text; }
    Color GetButtonColor() const override { return {184 / 255.f, 253 / 255.f, 253 / 255.f, 1}; }

    // Localizable text.
    std::string GetStandardText() const { return text; }
    void SetStandardText(const std::string& standardText) { text = standardText; }
    std::string GetDescription() const { return {}; }
    std::string GetStringId() const;
};

} // namespace Quillon
