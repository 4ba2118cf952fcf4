/*
 * Passes the scene name straight to the startup seam's direct load.
 */
#include "shell/LoadingScene.h"

#include "player/StartupSeams.h"

void LoadingScene::LoadScene(const std::string& scene) { StartupSeams::RunLoadSceneDirect(scene); }
