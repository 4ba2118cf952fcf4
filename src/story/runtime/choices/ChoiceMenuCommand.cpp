/*
 * Runs the command's wait as a chain of callbacks. OnEnter checks that there is something to
 * offer, subscribes to the carousel's hide event and starts the covering fade; that fade's
 * callback finds, activates and fills the carousel, then fades back. From there the block moves on
 * only when the hide event reaches Callback. Paths that cannot open a carousel call Continue
 * themselves, so the block is not left waiting.
 */
#include "story/runtime/choices/ChoiceMenuCommand.h"

#include "story/runtime/say/SayDialog.h"

#include <algorithm>

#include "engine/Log.h"
#include "flowchart/Flowchart.h"
#include "story/assets/characters/Character.h"
#include "story/runtime/choices/ChoiceMenu.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/EpisodeOverlay.h"

namespace Quillon {

void ChoiceMenuCommand::OnEnter() {
    // One option with an asset is enough; options without one stay in the list handed to the
    // carousel.
    const bool anyItem =
        std::any_of(choices.begin(), choices.end(), [](const Choice& c) { return c.asset != nullptr; });
    if (!anyItem) {
        // An empty carousel could never be confirmed, and the block would wait for it for good.
        engine::Log::Error(GetLocationIdentifier() + ": no option with an item to offer");
        Continue();
        return;
    }
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) {
        Continue();
        return;
    }
    cameras->ScreenFadeTexture(CameraManager::CreateColorTexture(fadeColor, 32, 32));
    ZEP::ZEPAnimator::DisableAll();
    if (!Overlay) EpisodeOverlay::Hide();
    Unsubscribe();
    // The lambdas below run later, when this command may already be destroyed, so they hold a
    // handle and test it instead of capturing this.
    auto self = GetHandle<ChoiceMenuCommand>();
    hided_ = ChoiceMenu::OnHided.Connect([self] {
        if (auto* c = self.Get()) c->Callback();
    });
    SayDialog::Close();
    cameras->Fade(1, duration, [self] {
        ChoiceMenuCommand* command = self.Get();
        if (!command) return;
        // Looked up again because the camera manager found in OnEnter may be gone once the fade
        // has run.
        CameraManager* camerasNow = CameraManager::Instance();
        ChoiceMenu* menu = ChoiceMenu::GetMenuDialog();
        if (!menu) {
            // Nothing can hide, so nothing would continue the block: go on rather than hang.
            engine::Log::Error("ChoiceMenuCommand: there is no choice menu in the scene");
            command->Unsubscribe();
            if (!command->Overlay) EpisodeOverlay::Show();
            if (camerasNow) camerasNow->Fade(0, command->duration, {});
            command->Continue();
            return;
        }
        // GetMenuDialog may return an inactive copy of the template, so it is activated before
        // being filled.
        menu->GetObject().Activate(true);
        if (command->Character)
            menu->LoadMenu(command->choices, command->affectedBodySlot, command->GetFlowchart(), command,
                           command->Character.Get(), command->Element, command->varible);
        else
            menu->LoadMenu(command->choices, command->affectedBodySlot, command->GetFlowchart(), command,
                           command->SetclothImage, command->SetHairImage, command->SetAssecccoryImage, command->Element,
                           command->varible);
        if (camerasNow) camerasNow->Fade(0, command->duration, {});
    });
}

void ChoiceMenuCommand::Callback() {
    // Must precede Continue: if that led straight back into OnEnter, a later reset would drop the
    // new subscription.
    Unsubscribe();
    Continue();
}

void ChoiceMenuCommand::Unsubscribe() { hided_.Reset(); }

void ChoiceMenuCommand::OnDestroyed() { Unsubscribe(); }

void ChoiceMenuCommand::LoadData(EBodySlot slot, std::vector<Choice> list) {
    affectedBodySlot = slot;
    choices = std::move(list);
}

void ChoiceMenuCommand::LoadData(const std::vector<std::any>& data) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly, so a plain int is rejected as a slot; on failure the current options
    // stay unchanged.
    const auto* slot = data.size() > 0 ? std::any_cast<EBodySlot>(&data[0]) : nullptr;
    const auto* list = data.size() > 1 ? std::any_cast<std::vector<Choice>>(&data[1]) : nullptr;
    if (!slot || !list) {
        engine::Log::Error(GetLocationIdentifier() + ": expected a body slot and a list of choices");
        return;
    }
    LoadData(*slot, *list);
}

std::string ChoiceMenuCommand::GetSummary() const {
    if (choices.empty()) return "No choices active";
    std::string summary;
    // Each text is followed by a space, so "A" and "B" give "A B " with a trailing one.
    for (const auto& choice : choices) summary += choice.Text() + " ";
    return summary;
}

Color ChoiceMenuCommand::GetButtonColor() const {
    // Authored as 255, 102, 178 on a 0..1 scale: every channel saturates.
    return {std::min(255.0f, 1.0f), std::min(102.0f, 1.0f), std::min(178.0f, 1.0f), 1.0f};
}

} // namespace Quillon
