/*
 * Fills one row of the summary from a variable change; each widget handle is tested first, so a
 * row may leave out its counter, text or icon.
 */
#include "story/runtime/episode/VariablePref.h"

#include "engine/localization/Localization.h"

namespace Quillon {

void VariablePref::Load(const VariableInfo& info) {
    Load(info.description);
    if (statCounterText) statCounterText->SetText(info.value);
    if (statIcon) statIcon->sprite = info.icon;
}

void VariablePref::Load(const std::string& description) {
    if (statDescriptionText) statDescriptionText->SetText(engine::Localization::TextOrKey(description));
}

} // namespace Quillon
