/*
 * Fills the component registry and the asset store with the game's content in one pass, with a
 * register call for each module. Engine components go in first, then the story runtime, the shell,
 * the databases, the player, the rewards, the overlay, the widgets and the menu. The look panel
 * and loading modules take the asset store as well, and the two asset kinds after them go into the
 * store alone.
 */
#include "shell/GameContent.h"

#include "engine/EngineComponents.h"
#include "flowchart/FlowchartComponents.h"
#include "player/PlayerComponents.h"
#include "rewards/AdsComponents.h"
#include "rewards/EnergyComponents.h"
#include "shell/LoadingComponents.h"
#include "shell/MenuComponents.h"
#include "shell/ShellComponents.h"
#include "shell/overlay/OverlayComponents.h"
#include "story/assets/Cover.h"
#include "story/assets/LoadingStoryDB.h"
#include "story/assets/LookPanelComponents.h"
#include "story/assets/PortraitComponents.h"
#include "story/assets/Story.h"
#include "story/assets/StoryAsset.h"
#include "story/assets/StoryDB.h"
#include "story/assets/WardrobeDB.h"
#include "story/runtime/choices/ForkComponents.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/SceneEffectsComponents.h"
#include "widgets/WidgetComponents.h"

void RegisterGameContent(engine::ComponentRegistry& registry, engine::AssetStore& assets) {
    engine::RegisterEngineComponents(registry);
    Quillon::RegisterQuillonComponents(registry);
    Quillon::RegisterForkComponents(registry);
    RegisterShellComponents(registry);
    RegisterStoryDB(registry);
    RegisterStory(registry);
    RegisterLoadingStoryDB(registry);
    RegisterWardrobeDB(registry);
    RegisterPortraitComponents(registry);
    RegisterSceneEffectsComponents(registry);
    RegisterLookPanelComponents(registry, assets);
    RegisterPlayerComponents(registry);
    RegisterEnergyComponents(registry);
    RegisterAdsComponents(registry);
    RegisterLoadingComponents(registry, assets);
    RegisterOverlayComponents(registry);
    RegisterWidgetComponents(registry);
    RegisterMenuComponents(registry);
    RegisterStoryAssetKinds(assets);
    RegisterCoverKind(assets);
    // This registers nothing: it subscribes to the scene start, so it has to run before the first
    // start it should hear.
    ZEP::ZEPAnimator::SubscribeToSceneStart();
}
