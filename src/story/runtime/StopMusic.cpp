/*
 * Starts the music's fade-out and continues without waiting for it to end.
 */
#include "story/runtime/StopMusic.h"

#include "story/runtime/MusicManager.h"

namespace Quillon {

void StopMusic::OnEnter() {
    if (MusicManager* manager = MusicManager::Instance()) manager->StopMusic();
    Continue();
}

} // namespace Quillon
