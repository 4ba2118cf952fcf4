/*
 * Asks for confirmation and then restarts the episode or season of the story held in
 * StoryPreview::CurrentCover. RebootEpisode and RebootSeason only open the dialog; its OK button
 * leads to Episode or Season, its other button straight to OpenStoryPreview. Either answer
 * therefore ends with the preview's objects shown again.
 */
#include "shell/menu/Reboot.h"

#include "dialogs/ModalManager.h"
#include "engine/Log.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "shell/menu/StoryPreview.h"
#include "story/runtime/episode/StoryReboot.h"

using engine::Log;
using Halden::UI::Modal::ModalButton;
using Halden::UI::Modal::ModalManager;

namespace {
// About 0.55, the opacity of the episode label while its button cannot be pressed.
constexpr float DimmedAlpha = 140.0f / 255.0f;
}

void Reboot::OnEnabled() {
    auto* preview = StoryPreview.Get();
    const auto& cover = ::StoryPreview::CurrentCover;
    // The tests run left to right, so cover->name is read only when a cover exists. ButtonPlay is
    // more than a query: it also sets the preview's own Play label and button for this progress.
    const bool playable =
        preview && cover && preview->ButtonPlay(Player::GetOrCreatePurchasedItems(cover->name).GetStoryProgress());
    if (auto* button = EpisodeButton.Get()) button->interactable = playable;
    if (auto* text = EpisodeText.Get()) text->colour = {1, 1, 1, playable ? 1.0f : DimmedAlpha};
}

void Reboot::RebootEpisode() {
    // The dialog's actions hold a handle, not this pointer, so an answer given after the panel is
    // destroyed does nothing.
    auto self = GetHandle<Reboot>();
    ModalManager::Show("EpisodeRebootText",
                       {ModalButton("OK",
                                    [self] {
                                        if (auto* panel = self.Get()) panel->Episode();
                                    }),
                        ModalButton("Сancel",
                                    [self] {
                                        if (auto* panel = self.Get()) panel->OpenStoryPreview();
                                    })},
                       false);
}

void Reboot::RebootSeason() {
    auto self = GetHandle<Reboot>();
    ModalManager::Show("SeasonRebootText",
                       {ModalButton("OK",
                                    [self] {
                                        if (auto* panel = self.Get()) panel->Season();
                                    }),
                        ModalButton("Сancel",
                                    [self] {
                                        if (auto* panel = self.Get()) panel->OpenStoryPreview();
                                    })},
                       false);
}

void Reboot::Episode() {
    // The story is looked up when OK is pressed, not when the dialog opens. Without one, only the
    // warning is logged and the preview still comes back.
    if (const auto& cover = ::StoryPreview::CurrentCover) StoryReboot::RebootEpisode(cover->name);
    else Log::Warning("No story is open in the preview; nothing to restart");
    OpenStoryPreview();
}

void Reboot::Season() {
    if (const auto& cover = ::StoryPreview::CurrentCover) StoryReboot::RebootSeason(cover->name);
    else Log::Warning("No story is open in the preview; nothing to restart");
    OpenStoryPreview();
}

void Reboot::OpenStoryPreview() {
    // Objects are only switched on here; hiding them when the panel opens is not done by this
    // class.
    for (const auto& object : contentToToggle)
        if (auto* o = object.Get()) o->Activate(true);
}
