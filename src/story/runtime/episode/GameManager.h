#pragma once
#include "engine/Component.h"

// Episode-scene set-up: the item pop-up starts hidden.
class GameManager : public engine::Component {
public:
    static constexpr const char* currentResourceFolder = "History 1/";
    // The item pop-up panel is found by its object name: it has no component type of its own.
    static constexpr const char* ItemPanelName = "GetItemUI";

protected:
    void OnStart() override;
};
