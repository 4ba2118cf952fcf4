#include "rewards/EnergyComponents.h"

#include "rewards/Energy.h"
#include "rewards/EnergyCheck.h"
#include "rewards/PlayerEnergyRefill.h"

void RegisterEnergyComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerEnergyRefill>("PlayerEnergyRefill");
    registry.Register<EnergyCheck>("EnergyCheck")
        .Ref("button", &EnergyCheck::button)
        .Field("checkCounter", &EnergyCheck::checkCounter);
    registry.Register<Energy>("Energy");
}
