/*
 * Works out which clip to play and how loud, hands both to the music manager and writes the clip's
 * name into the save, then continues without waiting for the fade. Loading from a list of std::any
 * checks the types and ends in the typed setter.
 */
#include "story/runtime/audio/PlayMusic.h"

#include <algorithm>

#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/audio/MusicManager.h"

namespace Quillon {

using engine::Log;

float PlayMusic::StoryVolume(const Command& command) {
    if (const StoryData* save = Story::GetStoryData()) return save->storySound;
    Log::Warning(Log::Format("PlayMusic Failed at : {0}", command.CommandIndex()));
    return 1;
}

void PlayMusic::OnEnter() {
    const auto clip = musicClip ? musicClip : soundClip;
    if (!clip) {
        Log::Warning(GetLocationIdentifier() + ": no music clip to play");
        Continue();
        return;
    }
    // A command volume of 1.5 counts as 1, so with storySound 0.5 the result is 0.5; a storySound
    // of 0 silences any command.
    const float heard = StoryVolume(*this) * std::clamp(volume, 0.0f, 1.0f);
    if (MusicManager* manager = MusicManager::Instance()) {
        if (auto* source = manager->audioSourceMusic.Get()) source->SetVolume(heard);
        manager->PlayMusic(clip, loop, fadeDuration, std::max(0.0f, atTime), heard);
    }
    if (StoryData* save = Story::GetStoryData()) save->musicID = clip->name;
    Continue();
}

std::string PlayMusic::GetSummary() const {
    const auto clip = musicClip ? musicClip : soundClip;
    return clip ? clip->name : "Error: No music clip selected";
}

void PlayMusic::LoadData(std::shared_ptr<engine::AudioClip> clip, bool repeat) {
    musicClip = std::move(clip);
    loop = repeat;
}

void PlayMusic::LoadData(const std::vector<std::any>& data) {
    // The pointer form of any_cast answers null for a wrong type instead of throwing, so short and
    // mistyped lists reach the same error and leave the fields unchanged.
    const auto* clip = data.size() > 0 ? std::any_cast<std::shared_ptr<engine::AudioClip>>(&data[0]) : nullptr;
    const bool* repeat = data.size() > 1 ? std::any_cast<bool>(&data[1]) : nullptr;
    if (!clip || !repeat) {
        Log::Error(GetLocationIdentifier() + ": expected a music clip and whether it repeats");
        return;
    }
    LoadData(*clip, *repeat);
}

} // namespace Quillon
