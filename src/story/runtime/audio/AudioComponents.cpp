/*
 * Tells the component registry how to make the music manager and the audio commands by name, and
 * which of their members can be filled from outside. Each chain pairs a quoted key with a member
 * pointer, using Ref for links to other components, Asset for clips and Field for plain values;
 * Refs and Assets take lists. The manager goes to the registry directly, the commands through
 * RegisterCommand.
 */
#include "story/runtime/audio/AudioComponents.h"

#include "flowchart/CommandRegistration.h"
#include "story/runtime/audio/MusicManager.h"
#include "story/runtime/audio/PlayAmbianceSound.h"
#include "story/runtime/audio/PlayMusic.h"
#include "story/runtime/audio/PlaySound.h"
#include "story/runtime/audio/StopAmbiance.h"
#include "story/runtime/audio/StopMusic.h"
#include "story/runtime/audio/StopSound.h"
#include "story/runtime/audio/StorySoundVolumeCommand.h"

namespace Quillon {

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
    // Made in code on the framework manager's object; the name keeps it apart from the scene's own
    // music manager, which documents name "MusicManager".
    registry.Register<MusicManager>("Quillon.MusicManager")
        .Ref("audioSourceMusic", &MusicManager::audioSourceMusic)
        .Ref("audioSourceAmbiance", &MusicManager::audioSourceAmbiance)
        .Ref("audioSourceSoundEffect", &MusicManager::audioSourceSoundEffect)
        .Refs("_sources", &MusicManager::_sources);
    // The quoted keys are the names a document uses, so a member can be renamed in C++ as long as
    // its key stays the same.
    RegisterCommand<PlayMusic>(registry, "PlayMusic")
        .Asset("musicClip", &PlayMusic::musicClip)
        .Asset("soundClip", &PlayMusic::soundClip)
        .Field("atTime", &PlayMusic::atTime)
        .Field("loop", &PlayMusic::loop)
        .Field("volume", &PlayMusic::volume)
        .Field("fadeDuration", &PlayMusic::fadeDuration);
    // Keys pair with members by name, so listing the two clips in the other order than PlayMusic
    // changes nothing. Unlike there, no volume is bound.
    RegisterCommand<PlayAmbianceSound>(registry, "PlayAmbianceSound")
        .Asset("soundClip", &PlayAmbianceSound::soundClip)
        .Asset("musicClip", &PlayAmbianceSound::musicClip)
        .Field("atTime", &PlayAmbianceSound::atTime)
        .Field("fadeDuration", &PlayAmbianceSound::fadeDuration)
        .Field("loop", &PlayAmbianceSound::loop);
    RegisterCommand<StopAmbiance>(registry, "StopAmbiance");
    RegisterCommand<StopMusic>(registry, "StopMusic");
    RegisterCommand<PlaySound>(registry, "PlaySound")
        .Asset("soundClip", &PlaySound::soundClip)
        .Field("_soundID", &PlaySound::_soundID)
        .Field("volume", &PlaySound::volume)
        .Field("waitUntilFinished", &PlaySound::waitUntilFinished)
        .Field("_isLoop", &PlaySound::_isLoop);
    // Takes a list of clips, where the play commands bind single ones.
    RegisterCommand<StopSound>(registry, "StopSound").Assets("ConcreteClips", &StopSound::ConcreteClips);
    RegisterCommand<StorySoundVolumeCommand>(registry, "StorySoundVolumeCommand")
        .Field("storyMusicVolume", &StorySoundVolumeCommand::storyMusicVolume)
        .Field("storyID", &StorySoundVolumeCommand::storyID);
}

} // namespace Quillon
