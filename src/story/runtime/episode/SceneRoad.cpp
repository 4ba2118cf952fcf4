/*
 * Leaves an episode for the menu. A loader is made from the template or, when that gives no
 * SceneRoad, from the component registry; then the music stops and the loader is told which scene
 * to load. If neither way gives a loader, the music still stops, an error is logged and no scene
 * change is asked for.
 */
#include "story/runtime/episode/SceneRoad.h"

#include "engine/ComponentRegistry.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "story/runtime/audio/MusicManager.h"

using engine::Log;

namespace {

// A bare loader made by its document type, so the story never names the shell's type.
SceneRoad* BareLoader() {
    const auto* type = engine::ComponentRegistry::Shared().FindByName(SceneRoad::DocumentType);
    if (!type) return nullptr;
    auto& object = engine::Host::Current().CreateObject(SceneRoad::DocumentType);
    // The cast gives null when the registered type does not implement SceneRoad, which BackToMenu
    // treats like a type that is not registered.
    return dynamic_cast<SceneRoad*>(&type->create(object));
}

} // namespace

void SceneRoad::BackToMenu(const std::string& loaderTemplate, const std::string& scenePrefix, const std::string& who) {
    engine::Object* made = loaderTemplate.empty() ? nullptr : engine::Templates::TryInstantiate(loaderTemplate);
    SceneRoad* road = made ? made->Get<SceneRoad>() : nullptr;
    if (!road) {
        Log::Warning(who + ": no loader overlay template; using a plain loader");
        road = BareLoader();
    }
    Quillon::MusicManager::StopMusicAndAmbiance();
    if (road) road->LoadScene("menuNew", scenePrefix);
    else Log::Error(who + ": no scene-change component is registered; the menu cannot be loaded");
}
