#pragma once
#include <string_view>

class PurchasedItems;

namespace Quillon {

// The record of the story the menu made current, looked up by its key (made when the record in use
// has none). Null, with a warning naming the operation, while no story is current. The pointer is
// valid until the next story record is made or the record in use is replaced: use it at once.
PurchasedItems* CurrentStoryRecord(std::string_view operation);

} // namespace Quillon
