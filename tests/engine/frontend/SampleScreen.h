#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Host.h"
#include "engine/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

// A small interface built in code for the front-end tests. Drawing order:
//   Canvas/Background   picture "bg_forest"
//   Canvas/Hidden       inactive panel with a text and a button
//   Canvas/Faded        panel whose group alpha is 0, with a text
//   Canvas/Login/Password  password field holding "hunter2é" (its label was left with clear text)
//   Canvas/Play         button "Play"
//   Canvas/Dialog       blocking group: Title "Shop", Body with a coin tag, buttons OK and Cancel
struct SampleScreen {
    static constexpr const char* kSecret = "hunter2\xC3\xA9"; // 8 characters, 9 bytes

    explicit SampleScreen(engine::Host& host) {
        using namespace engine;
        host.CreateScene("Menu");
        canvas = &host.CreateObject("Canvas");
        canvas->Add<UiRect>();
        auto& background = host.CreateObject("Background", canvas).Add<UiImage>();
        background.sprite = std::make_shared<Sprite>(Sprite{.name = "bg_forest"});

        auto& hidden = host.CreateObject("Hidden", canvas);
        Text(host, hidden, "Secret", "Not for your eyes");
        Button(host, hidden, "Ghost", "Boo");
        hidden.Activate(false);

        auto& faded = host.CreateObject("Faded", canvas);
        faded.Add<UiGroup>().SetAlpha(0);
        Text(host, faded, "Ghostly", "Invisible");

        auto& login = host.CreateObject("Login", canvas);
        auto& field = host.CreateObject("Password", &login);
        field.Add<UiImage>();
        password = &field.Add<UiInput>();
        auto& label = Text(host, field, "Text", "");
        password->textComponent = label.GetHandle<UiText>();
        password->SetText(kSecret);
        password->SetContentType(UiInput::ContentType::Password); // the label turns to masks at once

        play = &Button(host, *canvas, "Play", "Play");

        dialog = &host.CreateObject("Dialog", canvas);
        group = &dialog->Add<UiGroup>();
        dialog->Add<UiImage>(); // the window: a plain panel, no picture
        title = &Text(host, *dialog, "Title", "Shop");
        body = &Text(host, *dialog, "Body", "Buy <b>gems</b> for 5 <sprite=0>?");
        auto& buttons = host.CreateObject("Buttons", dialog);
        ok = &Button(host, buttons, "Ok", "OK");
        cancel = &Button(host, buttons, "Cancel", "Cancel");
    }

    static engine::UiText& Text(engine::Host& host, engine::Object& parent, const std::string& name,
                                const std::string& text) {
        auto& t = host.CreateObject(name, &parent).Add<engine::UiText>();
        t.SetText(text);
        return t;
    }

    static engine::UiButton& Button(engine::Host& host, engine::Object& parent, const std::string& name,
                                    const std::string& label) {
        auto& object = host.CreateObject(name, &parent);
        object.Add<engine::UiImage>();
        auto& button = object.Add<engine::UiButton>();
        Text(host, object, "Label", label);
        return button;
    }

    engine::Object* canvas = nullptr;
    engine::Object* dialog = nullptr;
    engine::UiGroup* group = nullptr;
    engine::UiText* title = nullptr;
    engine::UiText* body = nullptr;
    engine::UiButton* ok = nullptr;
    engine::UiButton* cancel = nullptr;
    engine::UiButton* play = nullptr;
    engine::UiInput* password = nullptr;
};
