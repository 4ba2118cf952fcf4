#pragma once
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

// An episode scene's sound at its start: when its object wakes it puts the story's volume on the
// framework's music and ambience, then plays the music the save names (else the scene's own) and the
// ambience the save names, so a resumed episode sounds as it did when it was left.
//
// What the save names belongs to the episode that was left: an episode that starts afresh (no save
// point) forgets it and plays the scene's music.
//
// Documents name it "MusicManager"; the framework's own manager is Quillon::MusicManager.
class SceneMusicManager : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> musicClip; // the scene's music; the save's track once resumed
    std::shared_ptr<engine::AudioClip> soundClip; // the ambience it last started

    static constexpr float FadeSeconds = 1;

protected:
    void OnWake() override;
};

void RegisterMusicManager(engine::ComponentRegistry& registry);
