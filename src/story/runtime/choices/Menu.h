#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Command.h"

class StoryAsset;

namespace Quillon {

class Block;
class MenuDialog;

// Adds one option to the menu dialog, 0.1 seconds after it starts, then goes on; consecutive Menu
// commands build one list. A paid option bought once (its item id in the story record) is free.
class Menu : public Command {
public:
    static constexpr double AddDelaySeconds = 0.1;

    std::string text = "Option Text"; // localization key of the label
    int price = 0;
    std::shared_ptr<StoryAsset> Price; // when set, its price is the option's price
    std::string description;
    engine::Handle<Block> targetBlock;
    bool hideIfVisited = false;
    BooleanData interactable{{{}, true}};
    engine::Handle<MenuDialog> setMenuDialog;
    BooleanData hideThisOption;

    // Importer setter.
    void LoadData(const std::string& optionText, int optionPrice, Block* block);
    // The generic form carries nothing a menu option uses.
    void LoadData(const std::vector<std::any>& data) override;

    void OnEnter() override;
    void OnStopExecuting() override;
    void GetConnectedBlocks(std::vector<Block*>& connected) const override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {184 / 255.f, 253 / 255.f, 1, 1}; }

private:
    engine::Routine AddAfterDelay();
    void AddToDialog();
    engine::RoutineId routine_ = 0;
};

} // namespace Quillon
