#pragma once
#include <string>

#include "engine/Component.h"

// The scene-change component of a loader overlay. So far only its direct road (into and out of the
// wardrobe: load at once, no reachability check, no download step); the spinner and the story road
// come with the loading screen.
class LoadingScene : public engine::Component {
public:
    void LoadScene(const std::string& scene);
};
