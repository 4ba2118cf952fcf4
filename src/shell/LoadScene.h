#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"

// A button's way into a story scene through the loading screen, and a plain load by build index.
class LoadScene : public engine::Component {
public:
    // Where the scenes' build order is kept: {"scenes": ["loader", "menuNew", ...]}.
    static constexpr const char* BuildListKey = "BuildScenes";

    std::string sceneName;
    std::string StoryName;       // the story's scene prefix
    std::string loadingScreenGO; // the loader overlay's template

    void Load();
    // The scene at that place of the build order, at once, through the host's own scene load.
    void LoadLevel(int level);
    // The name of the scene at that place of the build order; none (and the reason logged) when the
    // order cannot be read or has no such place.
    static std::optional<std::string> BuildSceneName(int level);
};
