#pragma once
#include "common/Global.h"
#include <memory>
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/CoverMeta.h"

class Covers;
class EpisodeLoader;
class LoadingScene;
class PurchasedItems;

// The story preview of the menu: one story's pictures, its season and episode label, the episode's
// description, its tracked variables with their values, and the Play, wardrobe and restart buttons.
// Opening a preview makes that story the current story, which the loading screen, the episode scenes
// and the wardrobe read through GetCover.
class StoryPreview : public engine::Component {
public:
    // The definition of the preview opened last; kept across menu scenes, none before the first.
    static inline common::Global<std::shared_ptr<Cover>> CurrentCover;

    engine::Handle<engine::UiText> storyName, episodeNumber, episodeAvailable, description, buttonText;
    engine::Handle<EpisodeLoader> loader;
    std::string variablePrefab;                       // template of a variable row: an icon and a text
    engine::Handle<engine::Object> variableContainer; // parent of the rows
    engine::Handle<Covers> сovers;                    // the story list (the name begins with a Cyrillic letter)
    engine::Handle<engine::UiImage> storyCover, storyTitleCover;
    engine::Handle<::LoadingScene> LoadingScene; // the way to the wardrobe
    engine::Handle<engine::UiButton> _wardrobeButton;
    bool wardrobeButton = false; // whether the wardrobe may be opened
    float openTIme = 0.3f;       // seconds of the description slide
    engine::Ease type = engine::Ease::OutQuad;
    float _oldPos = 0; // the preview's resting local x

    // The current story of the stories service in the service slot; none before a story is set (or
    // with no service), which every caller tests.
    static std::shared_ptr<CoverMeta> GetCover();

    // Opens the preview of the story whose definition is named storyID. An id that the story list
    // does not hold is logged and changes nothing: the preview and the current story stay as they were.
    void LoadPreview(const std::string& storyID);
    // Shows the current story again after a restart (the argument is the restarted story's key).
    void Redraw(const std::string& storyKey);
    // Whether episode progress + 1 is released; sets the Play label and whether Play can be pressed.
    bool ButtonPlay(int progress);

    void LoadEpisode();
    void LoadWardrobe();
    void OpenAnim();
    void CloseAnim();

    void SetVariables();
    void ResetVariables();

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    PurchasedItems* Record() const; // the current story's record, made when missing; null without a story
    void ShowProgress(const Cover& cover, int progress);

    Subscription episodeReboot_, seasonReboot_;
};
