/*
 * Passes the stop to the manager, if there is one, and goes on without waiting for the fade.
 */
#include "story/runtime/audio/StopMusic.h"

#include "story/runtime/audio/MusicManager.h"

namespace Quillon {

void StopMusic::OnEnter() {
    if (MusicManager* manager = MusicManager::Instance()) manager->StopMusic();
    Continue();
}

} // namespace Quillon
