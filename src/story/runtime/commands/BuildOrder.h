#pragma once
#include <optional>
#include <string>

// The scenes' build order, kept as content: {"scenes": ["loader", "menuNew", ...]}. A build index
// names a scene through it, for the story's scene loads and the shell's buttons alike.
struct BuildOrder {
    static constexpr const char* ListKey = "BuildScenes";

    // The name of the scene at that place of the build order; none (and the reason logged) when the
    // order cannot be read or has no such place.
    static std::optional<std::string> SceneName(int level);
};
