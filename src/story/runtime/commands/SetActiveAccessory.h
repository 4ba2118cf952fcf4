#pragma once
#include "flowchart/Command.h"

namespace Quillon {

// Chooses which layers of the hero's portrait show (body type, outfit, hair, accessory): the four
// flags go into the playthrough of the current story. Nothing is saved here; the flags travel with
// the next save of the record.
class SetActiveAccessory : public Command {
public:
    bool activeRace = true;
    bool activeCloth = true;
    bool activeHair = true;
    bool activeJewelry = true;

    void OnEnter() override;
    std::string GetSummary() const override;
};

} // namespace Quillon
