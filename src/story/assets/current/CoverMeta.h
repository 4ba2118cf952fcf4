#pragma once
#include <string>

// The current story as the menu hands it on: the story definition's name (the key of the player's
// story record), its story id (whose name keys the price node), its scene prefix and its wardrobe
// scene.
class CoverMeta {
public:
    std::string name;
    int StoryID = 0;
    std::string ScenePrefix;
    std::string WardrobeID;
};
