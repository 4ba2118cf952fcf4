/*
 * Looks up the player's record under the current cover's name; a cover with an empty name counts
 * as no story, so no record is requested under an empty key.
 */
#include "story/runtime/episode/CurrentStoryRecord.h"

#include <string>

#include "engine/Log.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "story/assets/current/StoriesService.h"

namespace Quillon {

PurchasedItems* CurrentStoryRecord(std::string_view operation) {
    const auto cover = StoriesService::Current();
    if (!cover || cover->name.empty()) {
        engine::Log::Warning(engine::Log::Format("{0}: no story is current", std::string(operation)));
        return nullptr;
    }
    return &Player::GetOrCreatePurchasedItems(cover->name);
}

} // namespace Quillon
