#pragma once
#include <memory>

#include "shell/Cover.h"
#include "shell/CoverMeta.h"

class StoryData;

// Holds the current story while the game moves between the menu, loading, episode and wardrobe
// scenes; kept in the service slot (Service<StoriesService>), replaced each time the story preview
// wakes.
class StoriesService {
public:
    // None until a story is set.
    std::shared_ptr<CoverMeta> CurrentCover;

    // Makes a definition the current story; the previous record is dropped, not changed, so a reader
    // that still holds it keeps a consistent one.
    void SetCurrentCover(const Cover& cover);

    // The selected playthrough of the current story's record (made when absent); null while no
    // story is current.
    static StoryData* GetStoryData();
};
