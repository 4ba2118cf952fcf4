#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "story/runtime/episode/SceneRoad.h"

// The scene-change component of a loader overlay (a scene keeps one or makes it from a template). The
// overlay's first child is its spinner.
//   Story road, LoadScene(scene, scenePrefix): hands the target over (CoverSave), checks reachability
//   ("Internet" with "Retry" while offline) and loads the loading scene, which does the rest.
//   Direct road, LoadScene(scene): loads the scene at once, no check, no download step, no dialog.
class LoadingScene : public engine::Component, public SceneRoad {
public:
    static constexpr const char* LoadingSceneName = "LoaingScreen";
    static constexpr const char* MenuSceneName = "menuNew";

    engine::Object* loader() const;

    void LoadScene(const std::string& newscene, const std::string& newcover) override;
    void LoadScene(const std::string& newscene);
    void Connected();

protected:
    void OnDisabled() override;

private:
    void ShowSpinner(bool on) const;
    void OnReachability(bool reachable);
};
