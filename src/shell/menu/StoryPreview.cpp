/*
 * Opens one story in the menu and draws its state from two sources: the story's definition (Cover)
 * and the player's record of it. LoadPreview makes the story current, both in StoriesService for
 * other scenes and in CurrentCover for this class, and then fills the texts and variable rows. The
 * restart events lead to Redraw, which repeats the drawing without the pictures. Everything that
 * reads the record goes through CurrentCover, so that must be set first.
 */
#include "shell/menu/StoryPreview.h"

#include "common/Service.h"
#include "common/Text.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/LoadingScreen.h"
#include "shell/menu/AnimMove.h"
#include "shell/menu/Covers.h"
#include "shell/menu/EpisodeLoader.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/WardrobeSettings.h"
#include "story/runtime/episode/StoryReboot.h"

using engine::Localization;
using engine::Log;

namespace {

// Like SetPicture below, this skips an empty handle, so a layout may leave out any of these
// elements.
void SetText(const engine::Handle<engine::UiText>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}

void SetPicture(const engine::Handle<engine::UiImage>& image, std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* i = image.Get()) i->sprite = std::move(sprite);
}

// Missing story data, a missing block and an empty block all count as no saved position.
bool HasSavedPosition(const StoryData* data) { return data && data->savedBlock && !data->savedBlock->empty(); }

// Moves an interface element's local x, replacing a move still running on it.
void SlideX(engine::UiRect& rect, float to, float seconds, engine::Ease ease) {
    auto handle = rect.GetHandle<engine::UiRect>();
    engine::Tweens::Kill(handle);
    // Getter and setter look the element up on each call, so one destroyed during the slide is
    // left alone rather than written to.
    engine::Tweens::Float(
        handle, [handle] { return handle ? handle->anchoredPosition.x : 0.0f; },
        [handle](const float& x) {
            if (auto* r = handle.Get()) r->anchoredPosition.x = x;
        },
        to, seconds)
        ->SetEase(ease);
}

} // namespace

std::shared_ptr<CoverMeta> StoryPreview::GetCover() { return StoriesService::Current(); }

void StoryPreview::OnWake() {
    auto self = GetHandle<StoryPreview>();
    // Both restart events share this callback. It holds a handle, so a call after the preview is
    // gone does nothing.
    auto redraw = [self](const std::string& key) {
        if (auto* preview = self.Get()) preview->Redraw(key);
    };
    episodeReboot_ = StoryReboot::EpisodeReboot.Connect(redraw);
    seasonReboot_ = StoryReboot::SeasonReboot.Connect(redraw);
    // Each menu scene starts without a current story; the service outlives the scene, so the loading,
    // episode and wardrobe scenes read the story opened here.
    Service<StoriesService>::Set(std::make_shared<StoriesService>());
}

void StoryPreview::OnEnabled() {
    // Whatever x the preview has when it is enabled becomes its resting place: CloseAnim slides
    // back to it, and both animations use its negative for the first sibling.
    if (auto* rect = GetObject().Get<engine::UiRect>()) _oldPos = rect->anchoredPosition.x;
}

void StoryPreview::OnDestroyed() {
    episodeReboot_.Reset();
    seasonReboot_.Reset();
}

PurchasedItems* StoryPreview::Record() const {
    if (!CurrentCover) return nullptr;
    return &Player::GetOrCreatePurchasedItems(CurrentCover->name);
}

void StoryPreview::LoadPreview(const std::string& storyID) {
    const auto* list = сovers.Get();
    auto cover = list ? list->GetCover(storyID) : nullptr;
    if (!cover) {
        Log::Error(Log::Format("The story list has no story {0}; the preview is not opened", storyID));
        return;
    }

    // Slides in only when the slider shows another window; reopening with a different story just
    // changes the contents in place.
    if (auto* slider = GetObject().FindInParents<AnimMove>(); slider && slider->CurrentWindow.Get() != &GetObject())
        slider->FromRight(GetObject());

    // Fetched after the slide on purpose: if the slide is what wakes the preview, OnWake puts a
    // new service in the slot, and a story set on an earlier one would be lost.
    auto service = Service<StoriesService>::Get();
    if (!service) {
        // Opened before the preview ever woke (it is shown only now): the current story still needs a home.
        service = std::make_shared<StoriesService>();
        Service<StoriesService>::Set(service);
    }
    service->SetCurrentCover(*cover);
    // Must come before Record() below, which returns null without a current cover and is
    // dereferenced unchecked.
    CurrentCover = cover;

    SetPicture(storyCover, cover->_previewCover);
    SetPicture(storyTitleCover, cover->TitleCover);

    auto& record = *Record();
    const int progress = record.GetStoryProgress();
    ShowProgress(*cover, progress);
    // The wardrobe opens once the story has a saved position or progress above 0. SetVariables
    // copies this flag to the button, so the flag is set first.
    wardrobeButton = HasSavedPosition(record.Story()) || record.Progress() > 0;
    SetVariables();
}

void StoryPreview::Redraw(const std::string& /*storyKey*/) {
    if (!CurrentCover) return;
    // A copy of the pointer, so the definition stays alive through the whole redraw even if
    // CurrentCover is replaced meanwhile.
    const std::shared_ptr<Cover> cover = CurrentCover;
    auto& record = *Record();
    ShowProgress(*cover, record.GetStoryProgress());
    // A season restart takes the story back to never played, so the wardrobe closes again.
    wardrobeButton = HasSavedPosition(record.Story()) || record.Progress() > 0;
    SetVariables();
}

void StoryPreview::ShowProgress(const Cover& cover, int progress) {
    // Progress counts from 0 and the label from 1: progress 2 reads "1 Season 3 Episode" before
    // translation. The season number is fixed at 1.
    SetText(episodeNumber, Log::Format("1 {0} {1} {2}", Localization::TextOrKey("Season"), progress + 1,
                                       Localization::TextOrKey("Episode")));
    SetText(episodeAvailable, Log::Format("{0} / 10", cover.releasedEpisodeCount));
    SetText(storyName, Localization::TextOrKey(cover.storyName));
    // One description per episode, by progress. A story played past its descriptions (or with a
    // progress no episode has) shows none rather than another episode's.
    const auto& descriptions = cover.storyDescription;
    if (progress >= 0 && static_cast<std::size_t>(progress) < descriptions.size()) {
        SetText(description, Localization::TextOrKey(descriptions[static_cast<std::size_t>(progress)]));
    } else {
        SetText(description, "");
        Log::Debug(Log::Format("The story {0} has no description for episode {1}", cover.name, progress + 1));
    }
    ButtonPlay(progress);
}

bool StoryPreview::ButtonPlay(int progress) {
    // Progress is the index of the next episode. With 3 released, progress 2 passes (3 - 1 >= 2)
    // and progress 3 does not. Without a current story the answer is false.
    const bool released = CurrentCover && CurrentCover->releasedEpisodeCount - 1 >= progress;
    SetText(buttonText, Localization::TextOrKey(released ? "Play" : "EpisodeD"));
    // The button is found by walking up from its label, so the label must sit inside it. Without a
    // label no button is changed, but the result is still returned.
    if (auto* text = buttonText.Get())
        if (auto* button = text->GetObject().FindInParents<engine::UiButton>()) button->interactable = released;
    return released;
}

void StoryPreview::LoadEpisode() {
    auto* episodes = loader.Get();
    if (!episodes || !CurrentCover) {
        Log::Warning(episodes ? "No story is open in the preview; Play does nothing"
                              : "The preview has no episode loader");
        return;
    }
    episodes->Load(*CurrentCover);
}

void StoryPreview::LoadWardrobe() {
    // The flag is tested again here, so a call that does not come from the button cannot open a
    // closed wardrobe either.
    if (!wardrobeButton || !CurrentCover) return;
    auto* road = LoadingScene.Get();
    if (!road) {
        Log::Warning("The preview has no scene change for the wardrobe");
        return;
    }
    // Set before the scene change starts, so the way back already names the menu when the next
    // scene loads.
    WardrobeSettings::BackScene = LoadingScreen::MenuScene;
    road->LoadScene(CurrentCover->wardrobeID);
}

void StoryPreview::OpenAnim() {
    auto* rect = GetObject().Get<engine::UiRect>();
    if (!rect) return;
    SlideX(*rect, 0, openTIme, type);
    auto* parent = GetObject().Parent();
    // The parent's first child is the partner that moves aside. With _oldPos at 800, the preview
    // slides to 0 while that sibling slides to -800. If the preview is itself the first child, it
    // moves alone.
    if (!parent || parent->Children().empty() || parent->Children().front().get() == &GetObject()) return;
    if (auto* first = parent->Children().front()->Get<engine::UiRect>()) SlideX(*first, -_oldPos, openTIme, type);
}

void StoryPreview::CloseAnim() {
    auto* rect = GetObject().Get<engine::UiRect>();
    if (!rect) return;
    SlideX(*rect, _oldPos, openTIme, type);
    auto* parent = GetObject().Parent();
    if (!parent || parent->Children().empty() || parent->Children().front().get() == &GetObject()) return;
    if (auto* first = parent->Children().front()->Get<engine::UiRect>()) {
        // Jumps to the opened position first, so the way back has its full length wherever the
        // sibling stood: with _oldPos at 800, from -800 to 0.
        first->anchoredPosition.x = -_oldPos;
        SlideX(*first, 0, openTIme, type);
    }
}

void StoryPreview::SetVariables() {
    // Done before the early returns, so the button follows the flag even without a story or a row
    // container.
    if (auto* button = _wardrobeButton.Get()) button->interactable = wardrobeButton;
    // Old rows go first, otherwise each call would add a second set below them.
    ResetVariables();
    if (!CurrentCover) return;
    auto* container = variableContainer.Get();
    if (!container) return;
    const auto* data = Record()->Story();
    for (const auto& asset : CurrentCover->variables) {
        if (!asset) continue;
        auto* row = engine::Templates::TryInstantiate(variablePrefab, container);
        if (!row) return; // logged; every row would fail the same way
        if (auto* icon = row->FindInChildren<engine::UiImage>(true)) icon->sprite = asset->GetSprite();
        // Without saved variables the row stays, with its icon and the template's own text.
        if (!data || !data->VariablesForSaving()) continue;
        for (const auto& saved : *data->VariablesForSaving()) {
            // Names match regardless of letter case and the first match wins. A match without a
            // value shows an empty text.
            if (saved.name && common::EqualsIgnoreCase(*saved.name, asset->assetID)) {
                if (auto* text = row->FindInChildren<engine::UiText>(true)) text->SetText(saved.value.value_or(""));
                break;
            }
        }
    }
}

// Destroys every child of the container, so nothing but variable rows should be placed under it.
void StoryPreview::ResetVariables() {
    auto* container = variableContainer.Get();
    if (!container) return;
    const auto rows = container->Children(); // a copy: an immediate destroy (editing mode) changes the list
    for (const auto& row : rows) row->Destroy();
}
