/*
 * Turns the player's sound switch into a volume of 1 or 0, stores it in the open story's save,
 * then applies it to the music manager's sources. With no story open it logs an error and
 * continues.
 */
#include "story/runtime/audio/StorySoundVolumeCommand.h"

#include "engine/Log.h"
#include "player/Player.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/audio/MusicManager.h"

void StorySoundVolumeCommand::OnEnter() {
    StoryData* save = Story::GetStoryData();
    if (!save) {
        engine::Log::Error(engine::Log::Format("StorySoundVolumeCommand Error : StoryID {0}", storyID));
        // Nothing to set, but the story must not stall on it.
        Continue();
        return;
    }
    save->storySound = Player::PlayerData().soundVolume ? 1.0f : 0.0f;
    if (auto* manager = Quillon::MusicManager::Instance()) manager->SetStoryVolume(save->storySound);
    Continue();
}
