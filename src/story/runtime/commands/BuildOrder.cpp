/*
 * Turns a build index into a scene name by reading the content's list afresh on each call.
 */
#include "story/runtime/commands/BuildOrder.h"

#include <fstream>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Json.h"
#include "engine/Log.h"

using engine::Log;

std::optional<std::string> BuildOrder::SceneName(int level) {
    std::vector<std::string> scenes;
    if (const auto file = engine::AssetStore::Shared().Locate(ListKey)) {
        try {
            std::ifstream in(*file);
            scenes = engine::Json::parse(in).at("scenes").get<std::vector<std::string>>();
        } catch (const std::exception& e) {
            // Covers malformed JSON as well as a missing or wrongly typed "scenes" entry.
            Log::Error("The build order " + file->string() + " cannot be read: " + e.what());
            return std::nullopt;
        }
    }
    // A list that was not found leaves `scenes` empty, so every index fails here. Negative values
    // must be refused before the cast to an unsigned index.
    if (level < 0 || level >= static_cast<int>(scenes.size())) {
        Log::Error(Log::Format("No scene has the build index {0}", level));
        return std::nullopt;
    }
    return scenes[static_cast<std::size_t>(level)];
}
