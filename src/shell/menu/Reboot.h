#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

class StoryPreview;

// The preview's restart panel: restart the current episode or the whole season, each after a
// confirmation. The episode restart can be pressed only while the next episode is released.
class Reboot : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> contentToToggle; // shown again when the panel is done
    engine::Handle<engine::UiButton> EpisodeButton;
    engine::Handle<engine::UiText> EpisodeText;
    engine::Handle<::StoryPreview> StoryPreview;

    void RebootEpisode();
    void RebootSeason();
    void Episode();
    void Season();
    void OpenStoryPreview();

protected:
    void OnEnabled() override;
};
