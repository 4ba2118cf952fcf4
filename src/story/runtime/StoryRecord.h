#pragma once

class PurchasedItems;

namespace Quillon {

// The record of the story being played, for the commands that write into it beside the selected
// playthrough (gallery keys).
class StoryRecord {
public:
    // Null while no story is current.
    static PurchasedItems* Current();
};

} // namespace Quillon
