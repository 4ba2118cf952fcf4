#pragma once
#include <string>

#include "flowchart/Condition.h"
#include "player/records/EBodySlot.h"

namespace Quillon {

// A condition on owning an item: true when the playthrough's list of `_slot` (outfits, hairstyles,
// accessories or body types) holds `_clothID`. Any other slot is false.
class IfClothCommand : public Condition {
public:
    int _clothID = 0;
    EBodySlot _slot = EBodySlot::CLOTH;

    bool EvaluateCondition() override;
    std::string GetSummary() const override;
};

} // namespace Quillon
