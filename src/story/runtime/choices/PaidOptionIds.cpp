/*
 * Walks a story's episode scenes in number order, gathers the item ids of their paid Menu commands
 * and turns each id met again into a message. Reused drives the walk, EpisodeDocument reads one
 * scene, and CollectPaid descends its object tree, asking IsPaidOption about the components. One
 * map of first uses spans the episodes, so a repeat inside a single episode is caught as well as
 * one across episodes.
 */
#include "story/runtime/choices/PaidOptionIds.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "engine/ContentDelivery.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "story/assets/current/Cover.h"

namespace Quillon {
namespace {

bool IsPaidOption(const engine::Json& component) {
    if (component.value("type", std::string()) != "Menu") return false;
    const auto fields = component.find("fields");
    if (fields == component.end() || !fields->is_object()) return false;
    const auto price = fields->find("price");
    // A price of 0, or one not stored as an integer, does not settle the matter: the option still
    // counts as paid when its "Price" item is present and not null.
    if (price != fields->end() && price->is_number_integer() && price->get<long long>() >= 1) return true;
    const auto asset = fields->find("Price");
    return asset != fields->end() && !asset->is_null();
}

// The item ids of the paid options among the objects and their children (template entries hold
// their own documents, which are not episode commands).
void CollectPaid(const engine::Json& objects, std::vector<long long>& ids) {
    if (!objects.is_array()) return;
    for (const auto& object : objects) {
        if (!object.is_object()) continue;
        if (const auto components = object.find("components"); components != object.end() && components->is_array())
            for (const auto& component : *components) {
                if (!component.is_object() || !IsPaidOption(component)) continue;
                const auto& fields = component["fields"];
                const auto id = fields.find("itemId");
                // A paid option without an integer itemId is recorded under id 0, so two such
                // options are reported as sharing an id.
                ids.push_back(id != fields.end() && id->is_number_integer() ? id->get<long long>() : 0);
            }
        // Children are passed on unchecked because the call itself returns at once for a value
        // that is not an array.
        if (const auto children = object.find("children"); children != object.end()) CollectPaid(*children, ids);
    }
}

// An episode's scene document; none when the content has no such scene or it does not read.
std::optional<engine::Json> EpisodeDocument(const std::string& scene) {
    const engine::ContentDelivery& content = engine::ContentDelivery::Shared();
    if (!content.HasScene(scene)) return std::nullopt;
    const auto file = content.FileOf(scene);
    if (!file) return std::nullopt;
    try {
        return engine::SceneDocument::ReadFile(*file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::vector<std::string> PaidOptionIds::Reused(const Cover& cover) {
    std::vector<std::string> reused;
    std::map<long long, std::string> firstUse; // id -> the episode that used it first
    const int episodes = std::max(cover.releasedEpisodeCount, cover.totalEpisodeCount);
    for (int episode = 1; episode <= episodes; ++episode) {
        const std::string scene = cover.scenePrefix + std::to_string(episode);
        const std::optional<engine::Json> document = EpisodeDocument(scene);
        if (!document || !document->is_object()) continue;
        std::vector<long long> ids;
        if (const auto objects = document->find("objects"); objects != document->end()) CollectPaid(*objects, ids);
        for (long long id : ids) {
            // emplace leaves an existing entry alone, so the message points back to the first use:
            // id 7 in episodes 1, 2 and 3 gives two messages, both naming episode 1 as the earlier
            // one.
            const auto [at, added] = firstUse.emplace(id, scene);
            if (!added)
                reused.push_back(engine::Log::Format(
                    "Story {0}: the paid option with item id {1} in {2} has the id of a paid option in {3}; buying "
                    "one would make the other free",
                    cover.name, id, scene, at->second));
        }
    }
    return reused;
}

} // namespace Quillon
