/*
 * Ties the names used in stored scene data to component types and their members, and adds the
 * loading-definition kind to the asset store. It is plain set-up code, with the registry and the
 * store passed in by the caller.
 */
#include "shell/loading/LoadingComponents.h"

#include "shell/loading/FadeScene.h"
#include "shell/loading/Load.h"
#include "shell/loading/Load1.h"
#include "shell/loading/LoadCover.h"
#include "shell/loading/LoadCovers.h"
#include "shell/loading/LoadScene.h"
#include "shell/loading/LoadingScene.h"
#include "shell/loading/LoadingScreen.h"
#include "shell/loading/MenuLoader.h"
#include "shell/menu/InstantiateContent.h"

void RegisterLoadingComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets) {
    RegisterLoadCoverKind(assets);
    // Ref binds handles to other objects or components, Field binds plain values. The strings are
    // the stored names, so renaming a C++ member must leave its string as it is.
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
    // The list holds assets of the kind registered above, so both registrations are needed for it
    // to be filled.
    registry.Register<LoadCovers>("LoadCovers").Assets("covers", &LoadCovers::covers);
    registry.Register<Load>("Load").Ref("LoadingScreen", &Load::LoadingScreen);
    // Registered without members, so that a document naming it still finds a type.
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
