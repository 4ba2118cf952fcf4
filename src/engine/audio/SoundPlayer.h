#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

// A source of sound on an object: one clip at a time, its volume, pitch and looping, and where in
// the clip it is. Playing time runs on real frame time (times the pitch), whatever the game's time
// scale: music goes on while the game is paused. A clip that is not looping stops at its end; a
// looping one wraps. What is heard is the volume times the listener's (SoundOutput). Every start is
// logged in SoundOutput.
//
//   Play()   plays from the position set by SetTime since the last start, else from where a pause
//            left it, else from the beginning (a playing source restarts)
//   Pause()  holds the position; Resume() or Play() go on from it
//   Stop()   stops and goes back to the beginning (one-shots stop too)
// Disabling the source stops it, as does giving it another clip.
//
// A source may name the channel it plays on ("music", "ambience"), so that what is heard can be told
// apart by someone who cannot hear it (the terminal front end); a source without one plays sounds.
class SoundPlayer : public Component {
public:
    bool loop = false;
    bool playOnStart = false;
    std::string channel;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch); // 0 and above; 0 holds the position
    float AudibleVolume() const;

    void Play();
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    double Time() const { return time_; }
    void SetTime(double seconds); // clamped to the clip

    // Plays a clip once over whatever the source plays, at the source's volume times `scale`; it does
    // not change the source's own clip, position or playing state.
    void PlayOnce(std::shared_ptr<const AudioClip> clip, float scale = 1);
    int OnceCount() const { return static_cast<int>(once_.size()); }
    // The clips of the one-shots still sounding, in the order they started.
    std::vector<std::string> OnceClips() const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override { Stop(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double left = 0;
        std::uint64_t frame = 0;
    };
    void Log(const AudioClip& clip, float volume, bool looping, double start, bool once) const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool timeSet_ = false;
    double time_ = 0;
    std::uint64_t startFrame_ = 0;
    std::vector<Voice> once_;
};

} // namespace engine
