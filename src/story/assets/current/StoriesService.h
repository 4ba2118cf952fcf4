#pragma once
#include <memory>
#include <string>

#include "story/assets/current/Cover.h"
#include "story/assets/current/CoverMeta.h"

class StoryData;

// Holds the current story while the game moves between the menu, loading, episode and wardrobe
// scenes; kept in the service slot (Service<StoriesService>), replaced each time the story preview
// wakes. The menu sets it; the story runtime and its assets read it here, below the menu.
class StoriesService {
public:
    // Fills what the catalogue and the characters read of the played story (PlayedStory).
    StoriesService();

    // None until a story is set.
    std::shared_ptr<CoverMeta> CurrentCover;

    // Makes a definition the current story; the previous record is dropped, not changed, so a reader
    // that still holds it keeps a consistent one.
    void SetCurrentCover(const Cover& cover);

    // The current story of the service in the slot; none before a story is set (or with no
    // service), which every caller tests.
    static std::shared_ptr<CoverMeta> Current();
    // The current story's name, empty when none; read in place, for callers that only compare it.
    static const std::string& CurrentName();

    // The selected playthrough of the current story's record (made when absent); null while no
    // story is current.
    static StoryData* GetStoryData();
};
