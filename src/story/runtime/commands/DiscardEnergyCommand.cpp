#include "story/runtime/commands/DiscardEnergyCommand.h"

#include <utility>

#include "flowchart/Block.h"
#include "player/Player.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"

namespace Quillon {

namespace {

Command* NextInBlock(const Block& block, int itemId) {
    const int at = block.FindCommandIndexByItemId(itemId);
    return at < 0 ? nullptr : block.CommandAt(at + 1);
}

} // namespace

void DiscardEnergyCommand::OnEnter() {
    if (std::exchange(spent_, true)) {
        Continue();
        return;
    }
    // The save point moves past this command first, so the spend's whole-record save carries the
    // episode's start with it: a run that ends before the next save point resumes without paying
    // again, and one that ends before this save has paid nothing.
    Block* block = ParentBlock();
    Command* next = block ? NextInBlock(*block, itemId) : nullptr;
    if (StoryData* save = next ? Story::GetStoryData() : nullptr) {
        save->savedBlock = block->BlockName();
        save->savedCommand = next->itemId;
    }
    // Through the saving setter: the record is written and the energy displays hear of the change.
    Player& player = Player::Instance();
    const int energy = player.Energy();
    player.Energy(energy <= 0 ? 0 : energy - 1);
    Continue();
}

} // namespace Quillon
