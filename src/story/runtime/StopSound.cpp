/*
 * Fades out the clips in ConcreteClips, or every listed sound when it is empty.
 */
#include "story/runtime/StopSound.h"

#include "story/runtime/MusicManager.h"

namespace Quillon {

void StopSound::OnEnter() {
    if (MusicManager* manager = MusicManager::Instance()) manager->StopSound(ConcreteClips);
    Continue();
}

} // namespace Quillon
