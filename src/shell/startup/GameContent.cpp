/*
 * Passes one component registry and one asset store through the registration functions of the
 * game's areas: component types first, with the platform's ahead of the game's, then the asset
 * kinds, and last a scene-start subscription.
 */
#include "shell/startup/GameContent.h"

#include "engine/EngineComponents.h"
#include "player/PlayerComponents.h"
#include "rewards/AdsComponents.h"
#include "rewards/EnergyComponents.h"
#include "shell/loading/LoadingComponents.h"
#include "shell/menu/MenuComponents.h"
#include "shell/overlay/OverlayComponents.h"
#include "shell/startup/ShellComponents.h"
#include "story/StoryComponents.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/current/Cover.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/scene/LookPanelComponents.h"
#include "widgets/WidgetComponents.h"

void RegisterGameContent(engine::ComponentRegistry& registry, engine::AssetStore& assets) {
    engine::RegisterEngineComponents(registry);
    RegisterStory(registry);
    RegisterShellComponents(registry);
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
    // Uses neither argument: it hooks ZEPAnimator to scene starts, so calling this function has an
    // effect beyond the registry and the store passed in.
    ZEP::ZEPAnimator::SubscribeToSceneStart();
}
