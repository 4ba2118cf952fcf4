/*
 * Turns a finished database read into one of three outcomes, so callers need not tell a failed
 * read from a table that does not parse. The outcome starts as Failed and changes only when the
 * node is missing or its table parses.
 */
#include "story/assets/prices/PriceDatabase.h"

#include "common/Service.h"
#include "engine/Log.h"

using engine::Log;

std::shared_ptr<services::Database> PriceDatabase() { return Service<services::Database>::Get(); }

PriceNodeRead PriceNodeRead::From(const engine::Task<services::Snapshot>& read, const std::string& path,
                                  const std::string& consequence) {
    PriceNodeRead result;
    if (!read.IsCompleted()) {
        Log::Warning(
            Log::Format("Price node {0} could not be read ({1}); {2}", path, read.Error().message, consequence));
        return result;
    }
    const services::Snapshot& snapshot = read.Result();
    if (!snapshot.exists) {
        result.outcome = Outcome::Missing;
        return result;
    }
    try {
        result.table = StoryAssets::FromCloud(snapshot.Value());
        // Set only after FromCloud returns: if that throws, the result keeps Failed and a default
        // table.
        result.outcome = Outcome::Read;
    } catch (const std::exception& e) {
        Log::Warning(Log::Format("Price node {0} is malformed ({1}); {2}", path, e.what(), consequence));
    }
    return result;
}
