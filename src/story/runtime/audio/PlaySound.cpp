/*
 * Starts a sound through the music manager and decides when the block goes on.
 */
#include "story/runtime/audio/PlaySound.h"

#include "engine/Log.h"
#include "story/runtime/audio/MusicManager.h"

namespace Quillon {

void PlaySound::OnEnter() {
    engine::Log::Warning("Sound play?");
    if (soundClip) engine::Log::Warning("yes play");
    if (MusicManager* manager = MusicManager::Instance()) manager->PlaySound(soundClip, volume, _isLoop);
    // The wait is one clip length even for a looping sound; without a clip or a length there is
    // none.
    if (waitUntilFinished && soundClip && soundClip->length > 0) ContinueAfterSeconds(soundClip->length);
    else Continue();
}

} // namespace Quillon
