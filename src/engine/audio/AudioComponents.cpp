/*
 * Binds SoundPlayer's document keys to its members; volume and pitch go through their setters, so
 * values from a document are clamped too.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/SoundPlayer.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<SoundPlayer>("SoundPlayer")
        .Custom(
            "clip",
            [](SoundPlayer& p, const Json& v, ReadContext& ctx) {
                // A null clears the clip; a string is taken as an asset key and loaded, and
                // another JSON type throws from get.
                p.SetClip(v.is_null() ? nullptr : ctx.Assets().Load<AudioClip>(v.get<std::string>()));
            },
            [](const SoundPlayer& p, WriteContext& ctx) { return ctx.AssetKey(p.Clip()); })
        .Property("volume", &SoundPlayer::Volume, &SoundPlayer::SetVolume)
        .Property("pitch", &SoundPlayer::Pitch, &SoundPlayer::SetPitch)
        .Field("loop", &SoundPlayer::loop)
        .Field("playOnStart", &SoundPlayer::playOnStart)
        .Field("channel", &SoundPlayer::channel);
}

} // namespace engine
