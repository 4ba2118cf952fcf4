#pragma once
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "flowchart/Command.h"

namespace Quillon {

// Plays a short sound at the story's volume on a source of its own; with `waitUntilFinished` the
// block goes on once the clip's length has passed in game time, otherwise at once.
class PlaySound : public Command {
public:
    std::shared_ptr<engine::AudioClip> soundClip;
    std::string _soundID;
    float volume = 1; // kept with the command; sounds play at the story's volume
    bool waitUntilFinished = false;
    bool _isLoop = false;

    void OnEnter() override;
    std::string GetSummary() const override { return soundClip ? soundClip->name : "Error: No sound clip selected"; }
    Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

} // namespace Quillon
