#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiText.h"

// The sign-in caption of the start screen: `caption` followed by the name of the phone's games
// platform store.
class LoaderLoginUI : public engine::Component {
public:
    engine::Handle<engine::UiText> label; // the text on its object when not set
    std::string caption = "Sign in with your account of ";
    std::string storeName = "the games platform";

protected:
    void OnWake() override;
};
