/*
 * Combines the groups on an object and its ancestors by walking up the parents, skipping inactive
 * ones. A group that ignores its parents ends the walk after its own settings have counted.
 */
#include "engine/ui/UiGroup.h"

#include "engine/Object.h"

namespace engine {

bool UiGroup::AllowsUse(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        for (auto* group : o->GetAll<UiGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            if (!group->interactable || !group->blocksInput) return false;
            if (group->ignoreParentGroups) return true;
        }
    return true;
}

float UiGroup::EffectiveAlpha(const Object& object) {
    float alpha = 1;
    for (const Object* o = &object; o; o = o->Parent())
        for (auto* group : o->GetAll<UiGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
            alpha *= group->Alpha();
            if (group->ignoreParentGroups) return alpha;
        }
    return alpha;
}

} // namespace engine
