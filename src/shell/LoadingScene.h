#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

// The scene-change component of a loader overlay (a scene keeps one or makes it from a template). The
// overlay's first child is its spinner.
//   Story road, LoadScene(scene, scenePrefix): hands the target over (CoverSave), checks reachability
//   ("Internet" with "Retry" while offline) and loads the loading scene, which does the rest.
//   Direct road, LoadScene(scene): loads the scene at once, no check, no download step, no dialog.
class LoadingScene : public engine::Component {
public:
    static constexpr const char* LoadingSceneName = "LoaingScreen";

    engine::Object* loader() const;

    // The way out of an episode: music and ambience stop and the story menu loads by the story road,
    // through a loader overlay made from `loaderTemplate` (a bare loader when it cannot be made: the
    // way back must not depend on a template). `who` names the caller in the log.
    static void BackToMenu(const std::string& loaderTemplate, const std::string& scenePrefix, const std::string& who);

    void LoadScene(const std::string& newscene, const std::string& newcover);
    void LoadScene(const std::string& newscene);
    void Connected();

protected:
    void OnDisabled() override;

private:
    void ShowSpinner(bool on) const;
    void OnReachability(bool reachable);
};
