/*
 * Hands the clip list to the manager and goes on while the sounds are still fading.
 */
#include "story/runtime/audio/StopSound.h"

#include "story/runtime/audio/MusicManager.h"

namespace Quillon {

void StopSound::OnEnter() {
    if (MusicManager* manager = MusicManager::Instance()) manager->StopSound(ConcreteClips);
    Continue();
}

} // namespace Quillon
