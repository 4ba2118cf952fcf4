#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Colour.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "flowchart/Command.h"
#include "player/records/EBodySlot.h"
#include "story/runtime/choices/Choice.h"

namespace Quillon {

class Character;

// Opens the priced choice carousel: covers the screen, fills the carousel with this command's
// options while covered, and uncovers it. The block waits until the carousel hides.
class ChoiceMenuCommand : public Command {
public:
    std::vector<Choice> choices;
    EBodySlot affectedBodySlot = EBodySlot::UNUSABLE;
    // Fixed pictures for the hero preview's layers; empty shows the hero's current item.
    std::shared_ptr<engine::Sprite> SetclothImage, SetAssecccoryImage, SetHairImage;
    // When set, the hero preview shows this character's temporary looks instead.
    engine::Handle<Character> Character;
    float duration = 0.75f; // each half of the opening fade
    engine::Colour fadeColor = engine::Colour::White();
    bool Overlay = false; // false hides the in-story overlay while the carousel is open
    bool Element = false; // true stores the confirmed item's id in the story record's Element
    std::string varible;  // the story string variable a ROOM choice sets

    void OnEnter() override;
    // Handler of the carousel's hide: stops listening and continues the block.
    void Callback();
    void LoadData(EBodySlot slot, std::vector<Choice> list);
    void LoadData(const std::vector<std::any>& data) override;
    void AddChoice(Choice choice) { choices.push_back(std::move(choice)); }

    std::string GetSummary() const override;
    Color GetButtonColor() const override;

protected:
    void OnDestroyed() override;

private:
    void Unsubscribe();
    Subscription hided_;
};

} // namespace Quillon
