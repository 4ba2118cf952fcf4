#include "story/runtime/commands/FloatPicker.h"

#include "engine/Log.h"

namespace Quillon {

void FloatPicker::OnEnter() {
    // A missing material is content that lost its reference: the other one is still set.
    if (firstMaterial) firstMaterial->SetFloat(propertyName, firstFloat);
    else engine::Log::Warning(GetLocationIdentifier() + ": no first material");
    if (secondMaterial) secondMaterial->SetFloat(propertyName, secondFloat);
    else engine::Log::Warning(GetLocationIdentifier() + ": no second material");
    Continue();
}

} // namespace Quillon
