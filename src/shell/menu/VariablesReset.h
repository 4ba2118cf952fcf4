#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class StoryPreview;

// A panel that shows the preview's variable rows while it is shown and removes them when it is hidden.
class VariablesReset : public engine::Component {
public:
    engine::Handle<StoryPreview> storyPreview;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};
