#pragma once
#include "common/Global.h"
#include <functional>
#include <string>

#include "flowchart/Command.h"
#include "story/runtime/commands/INameEntryPanel.h"

namespace Quillon {

// Opens the scene's name entry and goes on once the player has confirmed: the entry of the text
// variable `Variable` under the prompt `KeyText` when a variable is named, else the hero's name
// (`nameChange`) or nickname.
class GGCharacterNameCommand : public Command {
public:
    bool nameChange = true;
    std::string Variable;
    std::string KeyText; // a localization key

    // The scene's name-entry panel, or null when it has none. The panel plugs itself in here; without
    // one the command is reported once and the block goes on, so a scene without the panel never
    // stops at it.
    static inline common::Hook<INameEntryPanel*()> NameEntry;

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {184 / 255.f, 235 / 255.f, 184 / 255.f, 1}; }
};

} // namespace Quillon
