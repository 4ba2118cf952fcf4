/*
 * Runs a sound's clock without a sound device: Play, Pause and Stop switch the playing state,
 * OnUpdate moves the position by real frame time times pitch, and Log reports each start to
 * SoundOutput. One-shots have their own list, each counting down what is left of it. The frame
 * number of a start is kept so that its clock first moves in a later frame.
 */
#include "engine/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Host.h"
#include "engine/Object.h"
#include "engine/audio/SoundOutput.h"

namespace engine {
namespace {

std::uint64_t Frame() {
    auto* host = Host::TryCurrent();
    return host ? host->FrameCount() : 0;
}

} // namespace

void SoundPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the clip it already has leaves playback running.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void SoundPlayer::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void SoundPlayer::SetPitch(float pitch) { pitch_ = std::max(0.0f, pitch); }
float SoundPlayer::AudibleVolume() const { return volume_ * SoundOutput::Volume(); }

void SoundPlayer::Play() {
    if (!clip_) return;
    // After SetTime(3), the first Play starts at 3 and clears the mark, so a second Play starts at
    // 0.
    if (!timeSet_ && !paused_) time_ = 0;
    timeSet_ = false;
    paused_ = false;
    playing_ = true;
    startFrame_ = Frame();
    Log(*clip_, volume_, loop, time_, false);
}

void SoundPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void SoundPlayer::Resume() {
    // Going through Play means that a resumed sound is logged as a start again, at the held
    // position.
    if (paused_) Play();
}

void SoundPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    timeSet_ = false;
    time_ = 0;
    once_.clear();
}

void SoundPlayer::SetTime(double seconds) {
    const double length = clip_ ? clip_->length : 0;
    time_ = std::clamp(seconds, 0.0, std::max(0.0, length));
    timeSet_ = true;
}

void SoundPlayer::PlayOnce(std::shared_ptr<const AudioClip> clip, float scale) {
    if (!clip) return;
    // Source volume 0.5 and scale 0.5 give 0.25.
    const float volume = volume_ * std::clamp(scale, 0.0f, 1.0f);
    once_.push_back({clip, clip->length, Frame()});
    Log(*clip, volume, false, 0, true);
}

std::vector<std::string> SoundPlayer::OnceClips() const {
    std::vector<std::string> names;
    for (const auto& voice : once_) names.push_back(voice.clip->name);
    return names;
}

void SoundPlayer::Log(const AudioClip& clip, float volume, bool looping, double start, bool once) const {
    SoundOutput::Record(
        {clip.name, GetObject().Name(), volume, volume * SoundOutput::Volume(), looping, start, once, Frame()});
}

void SoundPlayer::OnStart() {
    if (playOnStart && !playing_) Play();
}

void SoundPlayer::OnUpdate() {
    const Host& host = Host::Current();
    const double step = host.UnscaledDeltaTime() * pitch_;
    std::erase_if(once_, [&](Voice& v) {
        if (v.frame == host.FrameCount()) return false;
        v.left -= step;
        return v.left <= 0;
    });
    if (!playing_ || !clip_ || startFrame_ == host.FrameCount()) return; // started during this frame
    time_ += step;
    const double length = clip_->length;
    if (time_ < length) return;
    if (loop && length > 0) {
        // With a 4-second clip, 9.5 wraps to 1.5, so a step longer than the clip still lands
        // inside it. The length test above matters because fmod by 0 gives NaN.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

} // namespace engine
