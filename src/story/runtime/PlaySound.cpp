/*
 * Hands a clip to the music manager and continues, either at once or after the clip's length when
 * waitUntilFinished is set.
 */
#include "story/runtime/PlaySound.h"

#include "engine/Log.h"
#include "story/runtime/MusicManager.h"

namespace Quillon {

void PlaySound::OnEnter() {
    engine::Log::Warning("Sound play?");
    if (soundClip) engine::Log::Warning("yes play");
    if (MusicManager* manager = MusicManager::Instance()) manager->PlaySound(soundClip, volume, _isLoop);
    if (waitUntilFinished && soundClip && soundClip->length > 0) {
        routine_ = StartRoutine(ContinueAfter(soundClip->length));
        // Continue is then left to the routine; a zero id means none is pending, so the command
        // continues below.
        if (routine_ != 0) return;
    }
    Continue();
}

void PlaySound::OnStopExecuting() {
    if (routine_) StopRoutine(routine_);
    routine_ = 0;
}

engine::Routine PlaySound::ContinueAfter(double seconds) {
    co_await engine::Seconds(seconds);
    // Cleared first, so OnStopExecuting does not stop the routine that is calling Continue.
    routine_ = 0;
    Continue();
}

} // namespace Quillon
