#pragma once
#include <memory>
#include <vector>

#include "story/assets/catalogue/StoryAsset.h"
#include "story/runtime/choices/ChoiceType.h"

namespace Quillon {

// One kind of look offered to a character: the items of one kind (CLOTH, HAIR or JEWELRY) that
// the character wears when the player owns them.
struct ChoiceObject {
    Skein::ChoiceType type = Skein::ChoiceType::UNKNOWN;
    std::vector<std::shared_ptr<StoryAsset>> Objects;
};

} // namespace Quillon
