#include "story/scene/SceneMusicManager.h"

#include <string>

#include "engine/Log.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/current/Story.h"
#include "story/runtime/audio/MusicManager.h"
#include "story/runtime/episode/CurrentStoryRecord.h"

using engine::Log;

namespace {

bool Names(const std::optional<std::string>& id) { return id && !id->empty(); }

} // namespace

void SceneMusicManager::OnWake() {
    Quillon::MusicManager* manager = Quillon::MusicManager::Instance();
    if (!manager) return;
    // The record is reached without making the current-story object: the scene is still loading, and
    // the episode's opening binds that object in the scene once it runs.
    PurchasedItems* record = Quillon::CurrentStoryRecord("MusicManager");
    StoryData* save = record ? record->Story() : nullptr;
    const StoryDB* catalogue = Story::GetStoryDB();
    const float volume = save ? save->storySound : 1.0f;
    for (auto* source : {manager->audioSourceMusic.Get(), manager->audioSourceAmbiance.Get()})
        if (source) source->SetVolume(volume);

    if (save && !Names(save->savedBlock)) {
        // A fresh episode: the music and ambience named are what an earlier episode played last.
        save->musicID = std::string();
        save->soundID = std::string();
    }

    if (save && Names(save->musicID)) {
        if (auto clip = catalogue ? catalogue->GetMusic(*save->musicID) : nullptr) musicClip = clip;
        else
            Log::Warning("MusicManager: the saved music " + *save->musicID +
                         " is not in the catalogue; playing the scene's");
    }
    // The story's volume, not full volume: the sound setting holds from the first note.
    manager->PlayMusic(musicClip, true, FadeSeconds, 0, volume);

    if (save && Names(save->soundID)) {
        if (auto clip = catalogue ? catalogue->GetSound(*save->soundID) : nullptr) {
            soundClip = clip;
            manager->PlayAmbianceSound(clip, true, FadeSeconds, 0);
        } else {
            Log::Warning("MusicManager: the saved ambience " + *save->soundID + " is not in the catalogue");
        }
    }
}

void RegisterMusicManager(engine::ComponentRegistry& registry) {
    registry.Register<SceneMusicManager>("MusicManager")
        .Asset("musicClip", &SceneMusicManager::musicClip)
        .Asset("soundClip", &SceneMusicManager::soundClip);
}
