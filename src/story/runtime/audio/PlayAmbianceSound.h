#pragma once
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "flowchart/Command.h"

namespace Quillon {

// Starts the story's ambience loop (rain, a street) at the story's volume; the save records the clip's
// name, so a resumed episode starts it again.
class PlayAmbianceSound : public Command {
public:
    std::shared_ptr<engine::AudioClip> soundClip;
    std::shared_ptr<engine::AudioClip> musicClip; // kept with the command; not played
    float atTime = 0;
    float fadeDuration = 1;
    bool loop = true;

    void OnEnter() override;
    std::string GetSummary() const override { return soundClip ? soundClip->name : "Error: No sound clip selected"; }
    Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

} // namespace Quillon
