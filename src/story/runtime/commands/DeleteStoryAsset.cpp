/*
 * Looks up the catalogue when enabled and, on entry, asks it to remove the configured item; if
 * either is missing a warning is logged instead, and the block goes on in both cases.
 */
#include "story/runtime/commands/DeleteStoryAsset.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"

namespace Quillon {

void DeleteStoryAsset::OnEnabled() {
    Command::OnEnabled();
    // A lookup that finds nothing leaves the handle as it was.
    if (auto* db = engine::Host::Current().Find<::StoryDB>(true)) StoryDB = db->GetHandle<::StoryDB>();
}

void DeleteStoryAsset::OnEnter() {
    if (auto* db = StoryDB.Get(); db && StoryAsset) db->DeleteStoryAsset(StoryAsset);
    else engine::Log::Warning(GetLocationIdentifier() + ": no item or no catalogue; nothing is removed");
    Continue();
}

std::string DeleteStoryAsset::GetSummary() const {
    return StoryAsset ? StoryAsset->textDescription : "Set Story Asset";
}

} // namespace Quillon
