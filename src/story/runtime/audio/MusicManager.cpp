/*
 * Runs two long-lived sources, one for music and one for ambience, each paired with a Fade record
 * that holds what its running fade needs at the end. Play requests pass through Change and stop
 * requests through FadeOutAndStop; both give FadeOut a continuation that clears the record before
 * it touches the source. A null tween in a record means that no fade is under way, so an old fade
 * has to go through CallOff before a new one is stored. Short sounds live apart in _sources, which
 * StopSound and OnUpdate thin out.
 */
#include "story/runtime/audio/MusicManager.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "flowchart/QuillonManager.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"

namespace Quillon {
namespace {

using engine::SoundPlayer;

bool AboutZero(float seconds) { return seconds <= engine::Tween::ZeroDuration; }

} // namespace

MusicManager* MusicManager::Instance() {
    auto* manager = QuillonManager::Instance();
    if (!manager) return nullptr;
    engine::Object& object = manager->GetObject();
    // The lookup comes before the add, so repeated calls give the same component with its fades
    // and sources intact.
    if (auto* existing = object.Get<MusicManager>()) return existing;
    return &object.Add<MusicManager>();
}

MusicManager* MusicManager::Existing() {
    auto* manager = QuillonManager::instance.Get();
    return manager ? manager->GetObject().Get<MusicManager>() : nullptr;
}

void MusicManager::StopMusicAndAmbiance() {
    if (auto* manager = Existing()) {
        manager->StopMusic();
        manager->StopAmbiance();
    }
}

void MusicManager::OnWake() {
    // Each handle is tested first, so a source assigned before waking is kept rather than doubled.
    if (!audioSourceMusic) audioSourceMusic = MakeSource(MusicChannel, true).GetHandle<SoundPlayer>();
    if (!audioSourceAmbiance) audioSourceAmbiance = MakeSource(AmbienceChannel, true).GetHandle<SoundPlayer>();
    if (!audioSourceSoundEffect) audioSourceSoundEffect = MakeSource("", false).GetHandle<SoundPlayer>();
}

SoundPlayer& MusicManager::MakeSource(const char* channel, bool loop) {
    // Every call adds one more SoundPlayer to the same object, so sources are told apart by their
    // handles and not by looking the type up.
    SoundPlayer& source = GetObject().Add<SoundPlayer>();
    source.channel = channel;
    source.loop = loop;
    return source;
}

// ---- music and ambience ----

void MusicManager::PlayMusic(const Clip& clip, bool loop, float fadeDuration, float atTime, float volume) {
    if (!audioSourceMusic || !clip) return;
    Change(audioSourceMusic, music_, clip, loop, fadeDuration, atTime, volume);
}

void MusicManager::PlayAmbianceSound(const Clip& clip, bool loop, float fadeDuration, float atTime) {
    SoundPlayer* source = audioSourceAmbiance.Get();
    if (!source || !clip) return;
    // Ambience takes no volume argument: the new clip gets whatever volume the source has at this
    // call. A caller that wants another sets it first, above all after a stop, which leaves it at
    // 0.
    Change(audioSourceAmbiance, ambience_, clip, loop, fadeDuration, atTime, source->Volume());
}

void MusicManager::Change(const engine::Handle<SoundPlayer>& handle, Fade& fade, const Clip& clip, bool loop,
                          float fadeDuration, float atTime, float volume) {
    SoundPlayer& source = *handle.Get();
    // A repeated request for the clip already waiting only updates the volume. If B is asked for
    // at 0.5 and again at 0.8 during the fade, B starts at 0.8, with the first request's looping
    // and start time.
    if (fade.tween && fade.kind == Fade::Kind::Change && fade.clip == clip) {
        fade.restore = volume; // already on its way
        return;
    }
    // With no fade running, a request for the clip already playing changes nothing, not even the
    // volume; PlayMusic::OnEnter therefore sets that on the source itself.
    if (source.IsPlaying() && source.Clip() == clip) {
        // Playing already: a fade that would end it is called off.
        if (fade.tween) {
            // The tween has to be killed before the volume is set, or its next step would write
            // over it.
            CallOff(fade);
            source.SetVolume(volume);
        }
        return;
    }
    // If A is fading towards B and C is asked for, B is forgotten here. The volume is not put
    // back, so a new fade goes on from the level reached.
    CallOff(fade);
    // Fading out silence would only hold the new clip back.
    if (AboutZero(fadeDuration) || !source.IsPlaying()) {
        source.SetVolume(volume);
        Start(source, clip, loop, atTime);
        return;
    }
    // The raw pointer leads into this manager's own member; FadeOut runs the continuation only
    // while the manager still exists, so it cannot dangle.
    Fade* slot = &fade;
    fade.kind = Fade::Kind::Change;
    fade.clip = clip;
    fade.loop = loop;
    fade.atTime = atTime;
    fade.restore = volume;
    fade.tween = FadeOut(handle, fadeDuration, [handle, slot](MusicManager&) {
        // The record is emptied before the new clip starts, so the manager no longer counts as
        // fading by then. The local copy also keeps the tween alive until this callback ends.
        const Fade done = std::move(*slot);
        *slot = Fade();
        if (SoundPlayer* s = handle.Get()) {
            s->SetVolume(done.restore);
            Start(*s, done.clip, done.loop, done.atTime);
        }
    });
}

void MusicManager::Start(SoundPlayer& source, const Clip& clip, bool loop, float atTime) {
    source.SetClip(clip);
    source.loop = loop;
    // A negative start time becomes 0: -2 gives 0, while 3.5 stays 3.5.
    source.SetTime(std::max(0.0f, atTime));
    source.Play();
}

void MusicManager::StopMusic() { FadeOutAndStop(audioSourceMusic, music_); }
void MusicManager::StopAmbiance() { FadeOutAndStop(audioSourceAmbiance, ambience_); }

void MusicManager::FadeOutAndStop(const engine::Handle<SoundPlayer>& source, Fade& fade) {
    if (!source) return;
    // This drops a waiting clip as well: a stop during a fade from A to B means B never starts.
    CallOff(fade);
    Fade* slot = &fade;
    fade.kind = Fade::Kind::Stop;
    fade.restore = source->Volume();
    // The source keeps its clip; its volume stays 0 until something sets it.
    fade.tween = FadeOut(source, StopFadeSeconds, [source, slot](MusicManager&) {
        *slot = Fade();
        if (SoundPlayer* s = source.Get()) s->Stop();
    });
}

std::shared_ptr<engine::Tween> MusicManager::FadeOut(const engine::Handle<SoundPlayer>& source, float duration,
                                                     std::function<void(MusicManager&)> then) {
    auto self = GetHandle<MusicManager>();
    // The getter and setter test the handle each time because the source can be destroyed while
    // the tween runs.
    auto tween = engine::Tweens::Float(
        source, [source] { return source ? source->Volume() : 0.0f; },
        [source](const float& v) {
            if (source) source->SetVolume(v);
        },
        0.0f, duration);
    tween->SetEase(engine::Ease::Linear);
    tween->OnComplete([self, then = std::move(then)] {
        if (MusicManager* manager = self.Get()) then(*manager);
    });
    return tween;
}

void MusicManager::CallOff(Fade& fade) {
    if (fade.tween) fade.tween->Kill();
    // Clearing the whole record also drops the waiting clip. The volume stays where the fade left
    // it, so callers set it or fade on from there.
    fade = Fade();
}

void MusicManager::SetAudioVolume(float volume, float duration, std::function<void()> onComplete) {
    TweenMusic(&SoundPlayer::Volume, &SoundPlayer::SetVolume, volume, duration, std::move(onComplete));
}

void MusicManager::SetAudioPitch(float pitch, float duration, std::function<void()> onComplete) {
    TweenMusic(&SoundPlayer::Pitch, &SoundPlayer::SetPitch, pitch, duration, std::move(onComplete));
}

void MusicManager::TweenMusic(float (SoundPlayer::*get)() const, void (SoundPlayer::*set)(float), float to,
                              float duration, std::function<void()> onComplete) {
    SoundPlayer* source = audioSourceMusic.Get();
    if (!source || AboutZero(duration)) {
        if (source) (source->*set)(to);
        // The callback runs even without a source, so a caller waiting for it is not left hanging.
        if (onComplete) onComplete();
        return;
    }
    auto handle = audioSourceMusic;
    // This tween is not kept in music_, so IsFadingMusic does not report it and CallOff does not
    // end it.
    auto tween = engine::Tweens::Float(
        handle, [handle, get] { return handle ? (handle.Get()->*get)() : 0.0f; },
        [handle, set](const float& v) {
            if (handle) (handle.Get()->*set)(v);
        },
        to, duration);
    tween->SetEase(engine::Ease::Linear);
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

void MusicManager::SetStoryVolume(float volume) {
    for (auto* source : {audioSourceMusic.Get(), audioSourceAmbiance.Get()})
        if (source) source->SetVolume(volume);
    for (auto& source : _sources)
        if (source) source->SetVolume(volume);
    // A change under way would otherwise put back the volume it had before.
    for (Fade* fade : {&music_, &ambience_})
        if (fade->tween) fade->restore = volume;
}

// ---- sounds ----

void MusicManager::PlaySound(const Clip& clip, float /*volume*/, bool loop) {
    if (!clip) return;
    // Every sound plays at the story's own volume, whatever the caller asks for.
    const StoryData* save = Story::GetStoryData();
    // A source per call lets the same clip overlap itself.
    SoundPlayer& source = MakeSource("", loop);
    source.SetClip(clip);
    // With no story open there is no stored volume to read, and the sound plays at 1.
    source.SetVolume(save ? save->storySound : 1.0f);
    source.Play();
    _sources.push_back(source.GetHandle<SoundPlayer>());
}

void MusicManager::StopSound(const std::vector<Clip>& clips) {
    // An empty list matches every source, paused ones included; a list of clips matches only
    // sources playing at this moment.
    auto stopping = [&](SoundPlayer& source) {
        if (clips.empty()) return true;
        return source.IsPlaying() && std::find(clips.begin(), clips.end(), source.Clip()) != clips.end();
    };
    std::vector<engine::Handle<SoundPlayer>> kept;
    for (auto& handle : _sources) {
        SoundPlayer* source = handle.Get();
        if (!source) continue;
        if (!stopping(*source)) {
            kept.push_back(handle);
            continue;
        }
        // Out of the list at once; the source itself goes once it is quiet.
        engine::Tweens::Float(
            handle, [handle] { return handle ? handle->Volume() : 0.0f; },
            [handle](const float& v) {
                if (handle) handle->SetVolume(v);
            },
            0.0f, StopFadeSeconds)
            ->SetEase(engine::Ease::Linear)
            .OnComplete([handle] {
                if (SoundPlayer* s = handle.Get()) s->Destroy();
            });
    }
    // Sources fading out are no longer listed, so SetStoryVolume does not raise them again and a
    // second StopSound starts no second fade on them. Their tween alone destroys them.
    _sources = std::move(kept);
}

void MusicManager::OnUpdate() {
    // A sound source that finished a clip it did not loop has nothing more to play.
    std::erase_if(_sources, [](const engine::Handle<SoundPlayer>& handle) {
        SoundPlayer* source = handle.Get();
        if (!source || source->IsDestroying()) return true;
        // A paused source is not playing either, so it needs its own test to survive until it is
        // resumed.
        if (source->loop || source->IsPlaying() || source->IsPaused()) return false;
        source->Destroy();
        return true;
    });
}

} // namespace Quillon
