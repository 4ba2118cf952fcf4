#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "flowchart/Command.h"

namespace Quillon {

// Changes the story's music: the music manager fades the old track out and starts this one (nothing
// when it plays already), and the save records the clip's name, so a resumed episode plays it again.
// Everything plays at the story's own volume (the save's storySound), scaled by `volume`.
class PlayMusic : public Command {
public:
    std::shared_ptr<engine::AudioClip> musicClip;
    std::shared_ptr<engine::AudioClip> soundClip; // played when musicClip is not set
    float atTime = 0;
    bool loop = true;
    float volume = 1;
    float fadeDuration = 1;

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }

    // The importer's setter: the clip and whether it repeats.
    void LoadData(std::shared_ptr<engine::AudioClip> clip, bool repeat);
    using Command::LoadData;
    // data: {std::shared_ptr<engine::AudioClip>, bool}.
    void LoadData(const std::vector<std::any>& data) override;

    // The story's volume (the save's storySound); 1, with the warning "PlayMusic Failed at : " and the
    // command's position, when no story is open to read it from.
    static float StoryVolume(const Command& command);
};

} // namespace Quillon
