#include "shell/GameContent.h"

#include "engine/EngineComponents.h"
#include "shell/Cover.h"
#include "shell/overlay/OverlayComponents.h"
#include "shell/widgets/WidgetComponents.h"
#include "story/assets/LoadingStoryDB.h"
#include "story/assets/Story.h"
#include "story/assets/StoryAsset.h"
#include "story/assets/StoryDB.h"
#include "story/assets/WardrobeDB.h"

void RegisterGameContent(engine::ComponentRegistry& registry, engine::AssetStore& assets) {
    engine::RegisterEngineComponents(registry);
    RegisterStoryDB(registry);
    RegisterStory(registry);
    RegisterLoadingStoryDB(registry);
    RegisterWardrobeDB(registry);
    RegisterOverlayComponents(registry);
    RegisterWidgetComponents(registry);
    RegisterStoryAssetKinds(assets);
    RegisterCoverKind(assets);
}
