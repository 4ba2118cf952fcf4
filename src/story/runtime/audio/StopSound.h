#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "flowchart/Command.h"

namespace Quillon {

// Fades out the sounds playing the listed clips, or every sound when the list is empty.
class StopSound : public Command {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> ConcreteClips;

    void OnEnter() override;
    Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

} // namespace Quillon
