#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Sprite.h"

// One story's loading definition: its loading art per episode, its bar pictures, its tips and, when
// the story has them, its own loading-screen templates per episode. Found by the story's scene prefix.
class LoadCover {
public:
    std::string name; // the asset name
    std::string scenePrefix;
    std::vector<std::string> loadingTips;               // localization keys
    std::shared_ptr<engine::Sprite> loadingScreenCover; // also gives the picture's shape
    std::shared_ptr<engine::Sprite> loadingBarEmpty;
    std::shared_ptr<engine::Sprite> loadingBarFull;
    std::vector<std::shared_ptr<engine::Sprite>> LoadingSpriteScreens; // one per episode
    std::vector<std::string> LoadingScreens;                           // template keys, one per episode

    // episodeId is the story's progress (finished episodes): element n-1 belongs to episode n, and an
    // episode past the end of the list uses the last element; a negative one uses the first.
    // Without per-episode pictures: loadingScreenCover.
    std::shared_ptr<engine::Sprite> GetLoadingSprite(int episodeId) const;
    // Without per-episode templates: empty.
    std::string GetLoadingScreen(int episodeId) const;
};

// Registers the asset kind "LoadCover" in a store.
void RegisterLoadCoverKind(engine::AssetStore& store);
