#pragma once
#include <string>

#include "engine/Host.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/ZEPAnimator.h"

// A drawn character speaking in a say dialog whose portrait slides from (0, -900) to (0, -200), for
// the commands that hide or switch off the portrait of the last line.
struct Speaker {
    Quillon::SayDialog* dialog = nullptr;
    Quillon::Character* character = nullptr;
    engine::UiRect* image = nullptr;
    engine::Object* layers = nullptr;

    static Speaker Make(engine::Host& host, const std::string& name) {
        Speaker s;
        auto& root = host.CreateObject(name + "Dialog");
        s.dialog = &root.Add<Quillon::SayDialog>();
        auto& holder = host.CreateObject("Holder", &root).Add<engine::UiRect>();
        holder.anchoredPosition = {0, -900};
        auto& imageObject = host.CreateObject("CharacterImage", &root);
        s.image = &imageObject.Add<engine::UiRect>();
        auto& picture = imageObject.Add<engine::UiImage>();
        auto& portrait = host.CreateObject("Portrait", &imageObject);
        auto& layers = portrait.Add<CharacterDialogElements>();
        layers.anchoredPos = {0, -200};
        s.layers = &portrait;
        s.dialog->holder = holder.GetHandle<engine::UiRect>();
        s.dialog->characterImage = picture.GetHandle<engine::UiImage>();
        s.dialog->dialogElements = layers.GetHandle<CharacterDialogElements>();
        auto& characterObject = host.CreateObject(name);
        s.character = &characterObject.Add<Quillon::Character>();
        characterObject.Add<ExtendedCharacter>();
        s.dialog->character = s.character->GetHandle<Quillon::Character>();
        return s;
    }

    // One line in slide mode (no camera pan), written at once into `written`.
    void Say(bool& written) const {
        ZEP::ZEPAnimator::animation = false;
        ZEP::ZEPAnimator::ShowMeTheMoney(dialog, character, nullptr, ZEP::ZEPAnimationType::DEFAULT,
                                         [&written] { written = true; });
    }
};
