#pragma once
#include <memory>

#include "services/database/Database.h"

// The realtime database the story's price node is read from and written to; null when the game has
// none. The one place that knows where the game keeps its database instance.
std::shared_ptr<services::Database> PriceDatabase();

#include "engine/Task.h"
#include "story/assets/catalogue/StoryAssets.h"

// What one read of a price node gave. A read that failed and a node that is not a price table are
// one outcome: either way nothing in it can be trusted, and a warning naming the reason and the
// consequence ("the authored prices stay") is logged.
struct PriceNodeRead {
    enum class Outcome { Read, Missing, Failed };
    Outcome outcome = Outcome::Failed;
    StoryAssets table; // the node's table when Read

    static PriceNodeRead From(const engine::Task<services::Snapshot>& read, const std::string& path,
                              const std::string& consequence);
};
