#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "story/runtime/commands/BuildOrder.h"

// A button's way into a story scene through the loading screen, and a plain load by build index.
class LoadScene : public engine::Component {
public:
    // Where the scenes' build order is kept: {"scenes": ["loader", "menuNew", ...]}.
    static constexpr const char* BuildListKey = BuildOrder::ListKey;

    std::string sceneName;
    std::string StoryName;       // the story's scene prefix
    std::string loadingScreenGO; // the loader overlay's template

    void Load();
    // The scene at that place of the build order, at once, through the host's own scene load.
    void LoadLevel(int level);
    // The name of the scene at that place of the build order (BuildOrder::SceneName).
    static std::optional<std::string> BuildSceneName(int level);
};
