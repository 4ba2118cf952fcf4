/*
 * Puts one option into the menu dialog: entering starts a routine that waits, calls AddToDialog
 * and lets the flowchart go on. AddToDialog settles the dialog, the visibility, the label and then
 * the price, where ownership in the story record has the last word.
 */
#include "story/runtime/choices/Menu.h"

#include "engine/Log.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/runtime/choices/ChoicePurchase.h"
#include "story/runtime/choices/MenuDialog.h"

namespace Quillon {

void Menu::LoadData(const std::string& optionText, int optionPrice, Block* block) {
    text = optionText;
    price = optionPrice;
    targetBlock = block ? block->GetHandle<Block>() : engine::Handle<Block>();
}

void Menu::LoadData(const std::vector<std::any>& /*data*/) {}

void Menu::OnEnter() { routine_ = StartRoutine(AddAfterDelay()); }

void Menu::OnStopExecuting() {
    if (routine_ != 0) StopRoutine(routine_);
    routine_ = 0;
}

engine::Routine Menu::AddAfterDelay() {
    co_await engine::Seconds(AddDelaySeconds);
    // Cleared before the work below, so a stop that arrives during it does not try to stop the
    // routine that is running it.
    routine_ = 0;
    AddToDialog();
    Continue();
}

void Menu::AddToDialog() {
    // Has to come before GetMenuDialog(), which returns the active dialog first.
    if (auto* dialog = setMenuDialog.Get()) MenuDialog::ActiveMenuDialog = dialog->GetHandle<MenuDialog>();
    Block* target = targetBlock.Get();
    const bool visited = hideIfVisited && target && target->GetExecutionCount() > 0;
    const bool hide = visited || hideThisOption.Value();
    MenuDialog* dialog = MenuDialog::GetMenuDialog();
    // The option is dropped without a dialog, but AddAfterDelay still continues.
    if (!dialog) return;
    dialog->SetActive(true);
    Flowchart* flowchart = GetFlowchart();
    const std::string label = flowchart ? flowchart->SubstituteVariables(text, false) : text;
    // The asset's price replaces the authored one before the checks below: 10 with an asset price
    // of 30 becomes 30, then 0 if the option is already owned.
    if (Price) price = Price->price;
    if (price < 0) {
        // Authored content: a price below 0 would give coins; it reads as free.
        engine::Log::Warning(
            engine::Log::Format("Menu option {0} (item id {1}) has the price {2}; it is free", text, ItemId(), price));
        price = 0;
    }
    if (ChoicePurchase::OwnsCommand(ItemId())) price = 0;
    // A hidden option is passed on too, because AddOption counts its place in the list.
    dialog->AddOption(label, interactable.Value(), hide, target, price, ItemId());
}

void Menu::GetConnectedBlocks(std::vector<Block*>& connected) const {
    if (auto* target = targetBlock.Get()) connected.push_back(target);
}

std::string Menu::GetSummary() const {
    if (!targetBlock) return "Error: No target block selected";
    if (text.empty()) return "Error: No button text selected";
    return text + " : " + targetBlock->BlockName();
}

} // namespace Quillon
