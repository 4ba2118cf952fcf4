/*
 * Ties the names used in scene and asset documents to the C++ types and members of the loading
 * components. The calls run once per registry and fill it before scenes that name these components
 * can be built from it.
 */
#include "shell/LoadingComponents.h"

#include "shell/FadeScene.h"
#include "shell/InstantiateContent.h"
#include "shell/Load.h"
#include "shell/Load1.h"
#include "shell/LoadCover.h"
#include "shell/LoadCovers.h"
#include "shell/LoadScene.h"
#include "shell/LoadingScene.h"
#include "shell/LoadingScreen.h"
#include "shell/MenuLoader.h"

void RegisterLoadingComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets) {
    // LoadCover is an asset and not a component, so its reader goes to the asset store; the
    // `covers` list below refers to such assets.
    RegisterLoadCoverKind(assets);
    // Ref binds handles to other objects or components, Field binds plain values. The quoted names
    // are separate from the C++ identifiers: renaming a member does not rename its key.
    registry.Register<LoadingScreen>("LoadingScreen")
        .Ref("loadingGO", &LoadingScreen::loadingGO)
        .Ref("loadingImage", &LoadingScreen::loadingImage)
        .Ref("sceneName", &LoadingScreen::sceneName)
        .Ref("loadingBarFull", &LoadingScreen::loadingBarFull)
        .Ref("loadingBarEmpty", &LoadingScreen::loadingBarEmpty)
        .Ref("loadingText", &LoadingScreen::loadingText)
        .Ref("loadingTips", &LoadingScreen::loadingTips)
        .Field("loadingTipDuration", &LoadingScreen::loadingTipDuration)
        .Ref("sceneNameLoc", &LoadingScreen::sceneNameLoc);
    registry.Register<LoadCovers>("LoadCovers").Assets("covers", &LoadCovers::covers);
    registry.Register<Load>("Load").Ref("LoadingScreen", &Load::LoadingScreen);
    // It has no members to bind, but the name must stay known for documents that still hold it.
    registry.Register<Load1>("Load1");
    registry.Register<LoadingScene>("LoadingScene");
    registry.Register<LoadScene>("LoadScene")
        .Field("sceneName", &LoadScene::sceneName)
        .Field("StoryName", &LoadScene::StoryName)
        .Field("loadingScreenGO", &LoadScene::loadingScreenGO);
    registry.Register<FadeScene>("FadeScene");
    registry.Register<InstantiateContent>("InstantiateContent").Field("objectRef", &InstantiateContent::objectRef);
    registry.Register<MenuLoader>("MenuLoader");
}
