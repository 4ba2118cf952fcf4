#pragma once
#include <string>

#include "flowchart/Condition.h"

namespace Quillon {

// A condition on the hero's body type: true when the playthrough's current body type is `choice`,
// or is a variant whose base body type is `choice`.
class IfChoiceType : public Condition {
public:
    int choice = 0; // a body-type item id

    bool EvaluateCondition() override { return IsHeroBodyType(choice); }
    std::string GetSummary() const override { return "if body type " + std::to_string(choice); }

    // The test itself, shared with CheckChoiceType: the current body type's id, then the id of its
    // base body type (its Parent in the catalogue). False without a playthrough.
    static bool IsHeroBodyType(int bodyType);
};

} // namespace Quillon
