/*
 * Holds a story's definition as public fields, with read-only accessors beside them. The asset
 * reader installed by RegisterCoverKind() fills the fields. The accessors for texts, lists and
 * pictures return references into the object, so a caller that needs a value for longer than the
 * Cover lives has to copy it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/Sprite.h"
#include "story/assets/catalogue/StoryAsset.h"

// The authored definition of one story: its card, preview and episodes. Its asset name is the story
// key ("QY_Cover"), which also keys the player's story record.
class Cover {
public:
    // The gallery backgrounds of one episode, as content keys.
    struct CutsceneContent {
        // These stay strings, so reading a cover does not load the gallery pictures.
        std::vector<std::string> AllBackgrounds;
    };

    // Comes from the data's name member, or else from the last part of the asset key.
    std::string name; // the asset name
    std::string scenePrefix;
    int storyID = 0;
    // Both counts are read from the data as given and not derived from episodeNames, so code that
    // indexes the names has to check that list's own size.
    int releasedEpisodeCount = 0;
    int totalEpisodeCount = 0;
    std::string storyName;
    std::string genreStory;
    std::vector<std::string> episodeNames;
    // The pictures in this class are null when the data gives none.
    std::shared_ptr<engine::Sprite> TitleLoading;
    std::shared_ptr<engine::Sprite> TitleEndEpisode;
    std::string wardrobeID;
    // Easily confused with the next field: this is the single text behind StoryDescription(),
    // while storyDescription is the list that EpisodeDescription() returns.
    std::string _storyDescription;
    std::vector<std::string> storyDescription;
    std::shared_ptr<engine::Sprite> _cover;
    std::shared_ptr<engine::Sprite> _previewCover;
    std::shared_ptr<engine::Sprite> TitleCover;
    std::vector<std::shared_ptr<StoryAsset>> variables;
    std::vector<CutsceneContent> Content;

    const std::string& ScenePrefix() const { return scenePrefix; }
    int StoryID() const { return storyID; }
    int ReleasedEpisodes() const { return releasedEpisodeCount; }
    int TotalEpisodeCount() const { return totalEpisodeCount; }
    const std::string& StoryName() const { return storyName; }
    const std::string& GenreStory() const { return genreStory; }
    const std::string& WardrobeID() const { return wardrobeID; }
    const std::shared_ptr<engine::Sprite>& MenuCover() const { return _cover; }
    const std::shared_ptr<engine::Sprite>& PreviewCover() const { return _previewCover; }
    const std::string& StoryDescription() const { return _storyDescription; }
    const std::vector<std::string>& EpisodeDescription() const { return storyDescription; }
    const std::vector<std::string>& EpisodeName() const { return episodeNames; }
    const std::vector<std::shared_ptr<StoryAsset>>& Variables() const { return variables; }
    const std::vector<CutsceneContent>& GetContent() const { return Content; }
    const std::shared_ptr<engine::Sprite>& GetTitleCover() const { return TitleCover; }
    const std::shared_ptr<engine::Sprite>& GetTitleLoading() const { return TitleLoading; }
    const std::shared_ptr<engine::Sprite>& GetTitleEndEpisode() const { return TitleEndEpisode; }
};

// Registers the asset kind "Cover" in a store.
void RegisterCoverKind(engine::AssetStore& store);
