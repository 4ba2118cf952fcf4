/*
 * Brings the story's component types into one registry and connects hooks that lower layers call
 * without knowing the story. The room registrations come first, each adding its own types to the
 * registry passed in. The hooks are set last and do not depend on which registry that was.
 */
#include "story/StoryComponents.h"

#include "flowchart/Block.h"
#include "flowchart/FlowchartComponents.h"
#include "player/startup/StartupSeams.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/catalogue/WardrobeDB.h"
#include "story/assets/characters/PortraitComponents.h"
#include "story/assets/current/Story.h"
#include "story/assets/prices/LoadingStoryDB.h"
#include "story/runtime/audio/AudioComponents.h"
#include "story/runtime/choices/ChoiceComponents.h"
#include "story/runtime/commands/SmallCommandComponents.h"
#include "story/runtime/episode/EpisodeComponents.h"
#include "story/runtime/episode/VariableRecord.h"
#include "story/runtime/forks/ForkComponents.h"
#include "story/runtime/looks/LookCommands.h"
#include "story/runtime/looks/NameChange.h"
#include "story/runtime/say/SayComponents.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/SceneEffectsComponents.h"

void RegisterStory(engine::ComponentRegistry& registry) {
    Quillon::RegisterFlowchartComponents(registry);
    Quillon::RegisterSayComponents(registry);
    Quillon::RegisterChoiceComponents(registry);
    Quillon::RegisterForkComponents(registry);
    Quillon::RegisterAudioComponents(registry);
    Quillon::RegisterEpisodeComponents(registry);
    Quillon::RegisterSmallCommands(registry);
    Quillon::RegisterLookCommands(registry);
    Quillon::RegisterNameEntry(registry);
    RegisterSceneEffectsComponents(registry);
    RegisterStoryDB(registry);
    RegisterCurrentStory(registry);
    RegisterLoadingStoryDB(registry);
    RegisterWardrobeDB(registry);
    RegisterPortraitComponents(registry);

    // RunawayStopped and ShowSavedView are static members, not part of `registry`: registering
    // into a separate registry still sets them for the whole program. Both are plain assignments,
    // so a repeated call stores the same functions again instead of adding a second listener.
    Quillon::Block::RunawayStopped = StartupSeams::ShowPreventiveWorkToMenu;
    Quillon::BindVariableRecord();
    Story::ShowSavedView = Quillon::CameraManager::ShowSavedView;
}
