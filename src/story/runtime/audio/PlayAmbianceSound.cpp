/*
 * Sets the ambience source to the story's volume, asks the manager for the clip and records its
 * name, then continues the block without waiting for the fade.
 */
#include "story/runtime/audio/PlayAmbianceSound.h"

#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/audio/MusicManager.h"
#include "story/runtime/audio/PlayMusic.h"

namespace Quillon {

void PlayAmbianceSound::OnEnter() {
    if (!soundClip) {
        engine::Log::Warning(GetLocationIdentifier() + ": no ambience clip to play");
        Continue();
        return;
    }
    const float heard = PlayMusic::StoryVolume(*this);
    if (MusicManager* manager = MusicManager::Instance()) {
        // This has to come first: the manager reads this volume back as the new clip's.
        if (auto* source = manager->audioSourceAmbiance.Get()) source->SetVolume(heard);
        manager->PlayAmbianceSound(soundClip, loop, fadeDuration, atTime);
    }
    if (StoryData* save = Story::GetStoryData()) save->soundID = soundClip->name;
    Continue();
}

} // namespace Quillon
