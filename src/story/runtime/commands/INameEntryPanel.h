#pragma once
#include <functional>
#include <string>

namespace Quillon {

class Flowchart;

// What the name-entry command asks of the scene's name-entry panel. Each opening stores the entry
// in the flowchart (and the story's save) when the player confirms, then calls `onComplete`.
class INameEntryPanel {
public:
    virtual ~INameEntryPanel() = default;
    // The prompt, by localization key.
    virtual void SetText(const std::string& key) = 0;
    // The hero's name, into the text variable "Name".
    virtual void ChangeName(Flowchart* flowchart, std::function<void()> onComplete) = 0;
    // The hero's nickname, into the text variable "Nickname".
    virtual void ChangeNickname(Flowchart* flowchart, std::function<void()> onComplete) = 0;
    // Any text variable of the flowchart.
    virtual void SetVariable(Flowchart* flowchart, const std::string& variable, std::function<void()> onComplete) = 0;
};

} // namespace Quillon
