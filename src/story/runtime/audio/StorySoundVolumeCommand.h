#pragma once
#include "flowchart/Command.h"

// Copies the player's sound setting into the story's volume (the save's storySound: 1 on, 0 off) and
// puts it on what the story plays now; later music, ambience and sounds play at it too.
class StorySoundVolumeCommand : public Quillon::Command {
public:
    float storyMusicVolume = 1; // kept with the command; the setting decides
    int storyID = 0;            // named in the error line only

    void OnEnter() override;
    Quillon::Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};
