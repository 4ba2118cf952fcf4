/*
 * Resolves two handles that may be empty by now: without the image nothing changes, without the
 * position the image is still activated and keeps its present parent. The block continues in each
 * case.
 */
#include "story/runtime/commands/ShowCharacter.h"

#include "engine/Log.h"
#include "engine/Object.h"

namespace Quillon {

void ShowCharacter::OnEnter() {
    engine::UiImage* image = character.Get();
    if (!image) {
        engine::Log::Warning(GetLocationIdentifier() + ": no character image to show");
        Continue();
        return;
    }
    image->GetObject().Activate(true);
    if (engine::UiRect* rect = position.Get()) image->GetObject().SetParent(&rect->GetObject());
    else engine::Log::Warning(GetLocationIdentifier() + ": no position; the picture stays where it is");
    Continue();
}

std::string ShowCharacter::GetSummary() const {
    const engine::UiImage* image = character.Get();
    return image ? image->GetObject().Name() : "Error: No character image selected";
}

} // namespace Quillon
