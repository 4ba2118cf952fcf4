/*
 * Fills a story card and wires its play button. Both Init overloads go through Bind, which stores
 * the preview and story id and registers the click action; a click reaches OnPlay, which asks the
 * preview to load that id. Parts of the card that are not there are skipped.
 */
#include "shell/menu/CoverUI.h"

#include "shell/menu/StoryPreview.h"
#include "story/assets/current/Cover.h"

void CoverUI::Init(const engine::Handle<StoryPreview>& preview, const std::string& storyID,
                   std::shared_ptr<const engine::Sprite> cover, const std::string& nameStory,
                   const std::string& discriptionStory, const std::string& currentEpisode) {
    Bind(preview, storyID);
    if (auto* image = _cover.Get()) image->sprite = std::move(cover);
    if (auto* name = _nameStory.Get()) name->SetKey(nameStory);
    if (auto* text = _discriptionStory.Get()) text->SetKey(discriptionStory);
    if (auto* episode = _currentEpisode.Get()) episode->SetText(currentEpisode);
}

void CoverUI::Init(const engine::Handle<StoryPreview>& preview, const Cover& cover) {
    Bind(preview, cover.name);
    if (auto* image = _cover.Get()) image->sprite = cover._cover;
    if (auto* title = _coverTitleImage.Get()) title->sprite = cover.TitleCover;
    if (auto* name = _nameStory.Get()) name->SetKey(cover.storyName);
    if (auto* text = _discriptionStory.Get()) text->SetKey(cover._storyDescription);
}

void CoverUI::Bind(const engine::Handle<StoryPreview>& preview, const std::string& storyID) {
    _preview = preview;
    _storyID = storyID;
    auto* button = _playButton.Get();
    if (!button) return;
    // Without this, a card filled twice would open its preview twice on one click.
    if (click_) button->RemoveClickAction(*click_);
    auto self = GetHandle<CoverUI>();
    // The action holds a handle, not the card itself, so a click after the card is gone does
    // nothing. The story id is read at the click, not stored here.
    click_ = button->AddClickAction([self] {
        if (auto* card = self.Get()) card->OnPlay();
    });
}

void CoverUI::OnPlay() {
    if (auto* preview = _preview.Get()) preview->LoadPreview(_storyID);
}

void CoverUI::OnDestroyed() {
    if (auto* button = _playButton.Get(); button && click_) button->RemoveClickAction(*click_);
    click_.reset();
}
