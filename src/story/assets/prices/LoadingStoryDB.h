#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "story/assets/catalogue/AuthoringToken.h"
#include "story/assets/catalogue/EStoryName.h"
#include "story/assets/catalogue/StoryAssets.h"
#include "story/assets/catalogue/StoryDB.h"

// The price loader of an episode scene: reads the story's price node "stories/<story name>/" from the
// realtime database when the episode starts and copies each price onto the catalogue item with the
// same id, so every price shown or charged in the episode is the cloud's. Prices live in memory only.
//
// The node is outside input. A node that cannot be read, or that is malformed, leaves the authored
// prices in place with a warning; a negative price reads as 0.
class LoadingStoryDB : public engine::Component {
public:
    ::StoryAssets StoryAssets;         // the table last read or written
    engine::Handle<::StoryDB> StoryDB; // the catalogue it prices
    EStoryName storyID = EStoryName::QY;

    // The read at episode start: takes the scene's first catalogue and the current story, reads the
    // node and applies it. Completes on the main thread, true when the cloud's prices were applied;
    // it never faults, so the episode always goes on (with the authored prices when false).
    engine::Task<bool> GetForCloud();

    // Copies the held table's prices onto the catalogue (CLOTH, TYPE, HAIR, ACCESSORY, ROOM,
    // CHARACTER, CHOUSE; never UNUSABLE). Entries without an item are skipped; of two entries for one
    // id the later wins; items without an entry keep their price.
    void SetToBase();

    // Adds to the held table an entry for every catalogue item that has none (its current price and
    // its translated name as the label) and returns the table; entries already there are kept, so the
    // cloud's prices win over the catalogue's.
    ::StoryAssets& GetOfBase();

    // Maintenance, for authoring tools only: fills the node from the catalogue. Reads the node, keeps
    // what it prices, adds the catalogue's missing items (GetOfBase) and writes the table back.
    // Faults, writing nothing, when the node cannot be read or is malformed; faults when the write
    // fails.
    engine::Task<void> SetForCloud(const AuthoringToken& authoring);

    // The node of a story: "stories/QY/" for story 0; empty for a number that names no story.
    static std::string NodePath(EStoryName story);

    // The catalogue's older price read, by the current story's number ("stories/3/" for story 3); no
    // play-time path calls it. Completes on the main thread, true when a node was read and applied
    // (SetAccet); a failed read, a missing or malformed node changes nothing.
    static engine::Task<bool> UpdateAssets(::StoryDB& db);

protected:
    void OnStart() override;

private:
    ::StoryDB* Catalogue();
};

void RegisterLoadingStoryDB(engine::ComponentRegistry& registry);
