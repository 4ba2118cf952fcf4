/*
 * Finds the current story's purchase record by its cover's name, which is therefore the record's
 * key.
 */
#include "story/runtime/StoryRecord.h"

#include "player/Player.h"
#include "shell/StoryPreview.h"

namespace Quillon {

PurchasedItems* StoryRecord::Current() {
    const auto cover = StoryPreview::GetCover();
    if (!cover) return nullptr;
    return &Player::GetOrCreatePurchasedItems(cover->name);
}

} // namespace Quillon
