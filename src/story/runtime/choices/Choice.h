#pragma once
#include <memory>
#include <string>
#include <vector>

#include "story/assets/catalogue/StoryAsset.h"
#include "story/runtime/choices/AffectedVariable.h"

namespace Quillon {

// One option of a choice carousel: the item offered and what confirming it does. Label, picture and
// price all come from the item, so an option without one cannot be shown; the readers below answer
// empty values for it rather than failing.
struct Choice {
    std::string nextBlock; // the block to run on confirm; may be empty
    std::string ChoiceKey; // the fork id when there is no target block; may be empty
    std::shared_ptr<StoryAsset> asset;
    std::vector<AffectedVariable> affectedVariables;

    // The item's coin price (0 without an item).
    int Price() const { return asset ? asset->price : 0; }
    // The translation of the item's key when there is one, else its description.
    std::string Text() const;
    // The item's picture for the hero's current body type.
    std::shared_ptr<engine::Sprite> ChoiceSprite() const { return asset ? asset->GetSprite() : nullptr; }
};

} // namespace Quillon
