#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

class Cover;

// Pieces of an older story list that menu scenes may still carry. They hold what the scene sets on
// them and do nothing: the story cards and the preview run the menu now.

// A story button of that list: its scroll-snap panel, texts, progress bar and start button.
class UIStoryButton : public engine::Component {
public:
    engine::Handle<engine::Object> scrollSnap;
    std::vector<engine::Handle<engine::UiText>> texts;
    engine::Handle<engine::UiSlider> progress;
    engine::Handle<engine::UiButton> startButton;
};

// Which story of that list a button showed.
class StoryProvider : public engine::Component {
public:
    std::shared_ptr<Cover> _storyCover;
    int _index = -1;
};

// That list's story catalogue.
class StoryDBv2 : public engine::Component {};
