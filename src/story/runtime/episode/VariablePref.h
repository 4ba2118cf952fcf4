#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flowchart/VariableInfo.h"

namespace Quillon {

// One row of the end-of-episode summary: what changed, by how much, and its icon.
class VariablePref : public engine::Component {
public:
    engine::Handle<engine::UiText> statCounterText, statDescriptionText;
    engine::Handle<engine::UiImage> statIcon;

    // The description is a localization key (shown as written without a translation).
    void Load(const VariableInfo& info);
    void Load(const std::string& description);
};

} // namespace Quillon
