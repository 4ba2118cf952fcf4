#pragma once
#include "common/Global.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Task.h"

namespace Quillon {

// Changes the scene from inside a story: a loader object of its own, kept across scene changes, covers
// the screen with the loading picture (when given), lets go of assets no longer in use and asks the
// content for the new scene, which replaces the open ones. The loader goes once the scene is in.
//
// A scene that cannot be loaded (missing, or a document that does not build) does not leave the
// player in front of the loading picture: the open scenes are still there, the failure is logged, the
// loader goes, "PreventiveWork" tells the player and the caller's story goes on.
class SceneLoader : public engine::Component {
public:
    static constexpr const char* ObjectName = "SceneLoader";
    static constexpr int InterfaceDepth = -2000; // in front of every other interface drawing

    std::shared_ptr<const engine::Sprite> loadingTexture;
    std::string sceneToLoad;
    int sceneID = 0; // a place in the build order; 0 loads `sceneToLoad` by name
    bool displayedImage = false;

    // Starts the change to a scene by name. `onFailed` runs when the scene cannot be loaded.
    static SceneLoader& LoadScene(const std::string& sceneName, std::shared_ptr<const engine::Sprite> texture,
                                  std::function<void()> onFailed = {});
    // Starts the change to the scene at a place of the build order.
    static SceneLoader& LoadScene(int buildIndex, std::shared_ptr<const engine::Sprite> texture);

    // Once a scene has come in through the content: the keeper of loaded scenes takes it, so that it
    // can unload the one before. The keeper plugs itself in here; without one nothing more happens.
    static inline common::Hook<void(const std::string& scene)> AddHandler;

    // What the loader draws over the whole screen: the loading picture while it is set, else nothing.
    const engine::Sprite* Cover() const { return loadingTexture.get(); }

protected:
    void OnStart() override;
    void OnLateUpdate() override; // the interface pass: the picture is drawn

private:
    engine::Routine Loading();
    static void Loaded(engine::Handle<SceneLoader> self, const std::string& scene, const engine::Task<void>& load);
    void Fail(const std::string& reason);
    void Leave();

    std::function<void()> onFailed_;
};

} // namespace Quillon
