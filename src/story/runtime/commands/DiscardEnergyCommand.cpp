#include "story/runtime/commands/DiscardEnergyCommand.h"

#include "player/Player.h"

namespace Quillon {

void DiscardEnergyCommand::OnEnter() {
    // Through the saving setter: the record is written and the energy displays hear of the change.
    Player& player = Player::Instance();
    const int energy = player.Energy();
    player.Energy(energy <= 0 ? 0 : energy - 1);
    Continue();
}

} // namespace Quillon
