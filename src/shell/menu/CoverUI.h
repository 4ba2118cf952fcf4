#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLocalized.h"
#include "engine/ui/UiText.h"

class Cover;
class StoryPreview;

// One story card of the menu: its picture, name and description (by localization key, so they follow
// the language), an episode line, and the button that opens the story's preview.
class CoverUI : public engine::Component {
public:
    engine::Handle<engine::UiImage> _cover, _coverTitleImage;
    engine::Handle<engine::UiButton> _playButton;
    engine::Handle<engine::UiLocalized> _nameStory, _discriptionStory;
    engine::Handle<engine::UiText> _currentEpisode;
    std::string _storyID; // the story definition's name
    engine::Handle<StoryPreview> _preview;

    void Init(const engine::Handle<StoryPreview>& preview, const std::string& storyID,
              std::shared_ptr<const engine::Sprite> cover, const std::string& nameStory,
              const std::string& discriptionStory, const std::string& currentEpisode);
    // The same card from a definition, with its title art and no episode line.
    void Init(const engine::Handle<StoryPreview>& preview, const Cover& cover);
    void OnPlay();

protected:
    void OnDestroyed() override;

private:
    void Bind(const engine::Handle<StoryPreview>& preview, const std::string& storyID);

    std::optional<Event<>::Token> click_; // a card filled again keeps one click action
};
