/*
 * Carries one scene change from request to result. A LoadScene overload builds a loader object in
 * the persistent scene and fills in its target; OnStart then runs Loading, which waits for the
 * picture and takes one of two paths. A build index is loaded directly and its result is known at
 * once, while a name goes to the content and finishes later in Loaded. Failures on both paths meet
 * in Fail, and the loader removes itself at the end.
 */
#include "story/runtime/commands/SceneLoader.h"

#include "dialogs/ModalManager.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "story/runtime/commands/BuildOrder.h"

using engine::Log;

namespace Quillon {
namespace {

// The callers set the target only after this returns, so the loader must not start inside Add.
SceneLoader& MakeLoader(std::shared_ptr<const engine::Sprite> texture) {
    auto& host = engine::Host::Current();
    engine::Object& object = host.CreateObjectIn(host.PersistentScene(), SceneLoader::ObjectName);
    auto& loader = object.Add<SceneLoader>();
    loader.loadingTexture = std::move(texture);
    return loader;
}

} // namespace

SceneLoader& SceneLoader::LoadScene(const std::string& sceneName, std::shared_ptr<const engine::Sprite> texture,
                                    std::function<void()> onFailed) {
    SceneLoader& loader = MakeLoader(std::move(texture));
    loader.sceneToLoad = sceneName;
    loader.onFailed_ = std::move(onFailed);
    return loader;
}

SceneLoader& SceneLoader::LoadScene(int buildIndex, std::shared_ptr<const engine::Sprite> texture) {
    SceneLoader& loader = MakeLoader(std::move(texture));
    loader.sceneID = buildIndex;
    return loader;
}

void SceneLoader::OnStart() { StartRoutine(Loading()); }

// Without a picture the flag stays false, and Loading does not wait for it.
void SceneLoader::OnLateUpdate() {
    if (loadingTexture) displayedImage = true;
}

engine::Routine SceneLoader::Loading() {
    // The picture is on the screen before anything heavy starts.
    while (loadingTexture && !displayedImage) co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    auto& content = engine::ContentDelivery::Shared();
    content.ReleaseUnused(); // immediate: nothing to wait for

    // This path does not call AddHandler; only scenes that come in through the content are
    // announced.
    if (sceneID != 0) {
        const auto name = BuildOrder::SceneName(sceneID);
        if (!name) Fail(Log::Format("no scene has the build index {0}", sceneID));
        else if (!engine::Host::Current().LoadScene(*name)) Fail("the scene " + *name + " did not load");
        else Leave();
        co_return;
    }
    // A copy, because the callback may run after the loader and its fields are gone.
    const std::string scene = sceneToLoad;
    content.LoadScene(scene, engine::LoadMode::Replace)
        .Then(engine::Host::Current().MainQueue(),
              [self = GetHandle<SceneLoader>(), scene](const engine::Task<void>& load) { Loaded(self, scene, load); });
    co_await engine::EndOfFrame();
}

void SceneLoader::Loaded(engine::Handle<SceneLoader> self, const std::string& scene, const engine::Task<void>& load) {
    // Null when the loader was destroyed during the load. The outcome is still handled: a failure
    // is logged, a success still reaches AddHandler.
    SceneLoader* loader = self.Get();
    if (!load.IsCompleted()) {
        const std::string reason = load.IsFaulted() ? load.Error().message : "the load was cancelled";
        if (loader) loader->Fail(reason);
        else Log::Error("Scene " + scene + " cannot be loaded: " + reason);
        return;
    }
    // A second release, now that the new scene has replaced the open ones.
    engine::ContentDelivery::Shared().ReleaseUnused();
    if (loader) loader->GetObject().Destroy();
    if (AddHandler) AddHandler(scene);
}

// A scene that is missing or does not build leaves the open scenes where they were (the host builds
// the new one before anything goes), so the player is told and the story goes on there.
void SceneLoader::Fail(const std::string& reason) {
    const std::string target = sceneID != 0 ? Log::Format("at build index {0}", sceneID) : sceneToLoad;
    Log::Error("Scene " + target + " cannot be loaded: " + reason);
    // Taken out before Leave destroys the object that holds it. Nothing after Leave touches a
    // member, so the callback can run last.
    auto onFailed = std::move(onFailed_);
    onFailed_ = {};
    Leave();
    Halden::UI::Modal::ModalManager::Show("PreventiveWork", {Halden::UI::Modal::ModalButton("OK")}, true);
    if (onFailed) onFailed();
}

// The loading picture goes with the loader object.
void SceneLoader::Leave() {
    // Cover returns null from here on, whenever the object itself goes.
    loadingTexture.reset();
    GetObject().Destroy();
}

} // namespace Quillon
