#pragma once
#include <string>

#include "engine/Component.h"
#include "widgets/ButtonWiring.h"

// Opens the address set on it; the button on its object, when there is one, presses it.
class URLAction : public engine::Component {
public:
    std::string URL;

    bool OpenURL();

protected:
    void OnStart() override;
    void OnDestroyed() override { wiring_.Disconnect(); }

private:
    ButtonWiring wiring_;
};
