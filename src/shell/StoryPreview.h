#pragma once
#include <memory>

#include "shell/CoverMeta.h"

// The story preview of the menu. So far only its read of the current story, which about thirty
// places use; the preview panel itself comes with the menu.
class StoryPreview {
public:
    // The current story of the stories service in the service slot; none before a story is set (or
    // with no service), which every caller tests.
    static std::shared_ptr<CoverMeta> GetCover();
};
