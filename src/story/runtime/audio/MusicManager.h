#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/SoundPlayer.h"

namespace engine {
class Tween;
}

namespace Quillon {

// The framework's music manager, on the framework manager's persistent object, so what plays goes on
// across scene changes: one music track and one ambience loop at a time, each on its own source, and
// short sounds, each on a source of its own made for it.
//
// Music and ambience change over a fade: the old clip's volume goes down to 0 over the fade, then the
// volume it had is put back and the new clip starts (fades are linear, in game time). A change asked
// for while another fade runs on the same source replaces it (the older one's end does not happen).
// Stopping fades over 1 second and leaves the source its clip at volume 0; asking for that clip again
// starts it again.
class MusicManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    static constexpr float StopFadeSeconds = 1;
    static constexpr const char* MusicChannel = "music";
    static constexpr const char* AmbienceChannel = "ambience";

    engine::Handle<engine::SoundPlayer> audioSourceMusic;
    engine::Handle<engine::SoundPlayer> audioSourceAmbiance;
    engine::Handle<engine::SoundPlayer> audioSourceSoundEffect;
    // Sources made for sounds. One that finished a clip it did not loop goes at the next frame.
    std::vector<engine::Handle<engine::SoundPlayer>> _sources;

    // The manager of the framework's manager object (added there on first use); null while the
    // application is quitting.
    static MusicManager* Instance();
    // The manager when one was made; never makes one (a menu with no story music stops nothing).
    static MusicManager* Existing();
    // Stops the story's music and ambience, when a manager exists: what every road out of a story does.
    static void StopMusicAndAmbiance();

    // Nothing without a music source or a clip, or when the source already plays the clip (a fade of
    // it out is called off instead, at the volume it had). With a fade of about 0 the volume, clip,
    // looping and start time are set and the clip plays at once; otherwise after the fade.
    void PlayMusic(const Clip& clip, bool loop, float fadeDuration, float atTime, float volume);

    virtual void PlaySound(const Clip& clip, float volume, bool loop);
    virtual void PlayAmbianceSound(const Clip& clip, bool loop, float fadeDuration, float atTime);
    virtual void SetAudioPitch(float pitch, float duration, std::function<void()> onComplete);
    virtual void SetAudioVolume(float volume, float duration, std::function<void()> onComplete);
    virtual void StopMusic();
    // With clips: the sources playing one of them; without: every sound source. Each fades out over
    // 1 second and then goes.
    virtual void StopSound(const std::vector<Clip>& clips);
    virtual void StopAmbiance();

    // The story's volume on everything the story plays: music, ambience and the sounds playing now,
    // and the volume a running change puts back when its fade ends.
    void SetStoryVolume(float volume);

    // Whether a music or ambience fade is under way (a change or a stop).
    bool IsFadingMusic() const { return music_.tween != nullptr; }
    bool IsFadingAmbiance() const { return ambience_.tween != nullptr; }

protected:
    void OnWake() override;
    void OnStart() override {}
    void OnUpdate() override;

private:
    // A fade under way on the music or the ambience source.
    struct Fade {
        enum class Kind { Change, Stop };
        Kind kind = Kind::Change;
        std::shared_ptr<engine::Tween> tween; // null: none under way
        Clip clip;                            // a change: the clip that starts at its end
        bool loop = false;
        float atTime = 0;
        float restore = 1; // the volume put back at its end (a change) or when it is called off
    };

    engine::SoundPlayer& MakeSource(const char* channel, bool loop);
    // Plays the clip on the source at `volume` unless it plays it already or is on its way to it,
    // replacing any fade under way there. With `fadeDuration` about 0, or when nothing plays, at once;
    // otherwise after fading the source out.
    void Change(const engine::Handle<engine::SoundPlayer>& source, Fade& fade, const Clip& clip, bool loop,
                float fadeDuration, float atTime, float volume);
    void FadeOutAndStop(const engine::Handle<engine::SoundPlayer>& source, Fade& fade);
    // Tweens one setting of the music source (volume, pitch) to `to`; about 0 seconds sets it at once.
    void TweenMusic(float (engine::SoundPlayer::*get)() const, void (engine::SoundPlayer::*set)(float), float to,
                    float duration, std::function<void()> onComplete);
    // A fade's tween: the source's volume down to 0, then `then` (unless the fade is called off or the
    // manager goes first).
    std::shared_ptr<engine::Tween> FadeOut(const engine::Handle<engine::SoundPlayer>& source, float duration,
                                           std::function<void(MusicManager&)> then);
    static void CallOff(Fade& fade);
    static void Start(engine::SoundPlayer& source, const Clip& clip, bool loop, float atTime);

    Fade music_;
    Fade ambience_;
};

} // namespace Quillon
