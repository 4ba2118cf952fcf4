#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/display/MotionGraph.h"
#include "engine/ui/UiGroup.h"

// An animated show/hide controller: fires the show or hide trigger of its motion graph and sets
// whether its group may be used.
class UIManager : public engine::Component {
public:
    engine::Handle<engine::MotionGraph> _controller;
    engine::Handle<engine::UiGroup> _canvasGroup;
    std::string _showTrigger, _hideTrigger;

    // The group is made inert while the show plays and usable while the hide plays: this is how the
    // scenes that use it are built (the group covers what the shown panel hides).
    void ShowAll();
    void HideAll();
};
