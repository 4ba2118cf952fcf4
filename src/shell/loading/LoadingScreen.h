#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ContentDelivery.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLocalizedImage.h"
#include "engine/ui/UiText.h"
#include "player/startup/StartupSeams.h"
#include "shell/loading/LoadCover.h"
#include "shell/loading/LoadingTip.h"
#include "widgets/screen/SpriteScale.h" // ESpriteScaleType: the picture road takes one and does not use it

enum class ESceneState { NONE = 0, DOWNLOADING = 1, LOADING = 2 };

// A loading view: checks reachability, downloads what a scene needs with a progress bar (and, for a
// story, rotating tips and the story's shared wardrobe group), then loads the scene. Two roads:
//   the definition road (an episode): the story's loading definition gives the art, bars and tips;
//   the picture road ("menuNew", the boot scene, the older menu): the pictures given, no tips, no
//   shared group, and the story music is stopped.
// Every failure is handled inside: offline gives the "Internet" dialog whose "Retry" runs the same load
// again; anything else gives "PreventiveWork", whose "OK" goes back to "menuNew" (unless that was the
// scene that failed). The task a loader returns tells only that the loader is done with its part (the
// scene load runs on by itself); it also completes when the screen goes before it is done.
class LoadingScreen : public engine::Component, public FirstSceneLoader {
public:
    static constexpr const char* MenuScene = "menuNew";

    engine::Handle<engine::Object> loadingGO;
    engine::Handle<engine::UiImage> loadingImage; // may carry a UiAspect
    engine::Handle<engine::UiImage> sceneName;    // the story's title art
    engine::Handle<engine::UiImage> loadingBarFull;
    engine::Handle<engine::UiImage> loadingBarEmpty;
    engine::Handle<engine::UiText> loadingText; // percent
    engine::Handle<engine::UiText> loadingTips;
    float loadingTipDuration = 5;
    engine::Handle<engine::UiLocalizedImage> sceneNameLoc;
    std::shared_ptr<LoadingTip> loadingTipCounter;
    std::string _scene;
    ESceneState eSceneState = ESceneState::NONE;
    std::shared_ptr<engine::ContentProgress> async;

    engine::Task<void> Loader(const std::string& scene, std::shared_ptr<const LoadCover> cover);
    engine::Task<void> Loader(const std::string& scene, const std::string& scenePrefix,
                              std::shared_ptr<const engine::Sprite> loadingScreen,
                              std::shared_ptr<const engine::Sprite> loadingBarEmptySprite,
                              std::shared_ptr<const engine::Sprite> loadingBarFullSprite, ESpriteScaleType scaleType,
                              float offsetX);

    // The picture road with no story and no pictures.
    engine::Task<void> LoadFirstScene(const std::string& scene) override;

    void UpdateLoadingProgress(float progress);
    void HandleLoadingError(const std::string& message);

    // The loading error of a scene load that may outlive its screen: the log line, the view hidden,
    // "PreventiveWork", and "OK" back to the menu unless the menu itself failed.
    static void HandleLoadingError(const std::string& message, const std::string& scene,
                                   const engine::Handle<engine::Object>& view);

protected:
    void OnUpdate() override;

private:
    using Done = std::shared_ptr<engine::TaskSource<void>>;

    void Start(engine::Routine road, const std::string& scene, const Done& done);
    engine::Routine DefinitionRoad(std::string scene, std::shared_ptr<const LoadCover> cover, Done done);
    engine::Routine PictureRoad(std::string scene, std::string scenePrefix,
                                std::shared_ptr<const engine::Sprite> picture,
                                std::shared_ptr<const engine::Sprite> barEmpty,
                                std::shared_ptr<const engine::Sprite> barFull, ESpriteScaleType scaleType,
                                float offsetX, Done done);
    // Both roads' common steps. Each throws a failure's message.
    engine::Routine Reachable(std::shared_ptr<bool> online);
    engine::Routine DownloadScene(std::string sizeKnown); // logged once the size is in, when not empty
    engine::Routine Download(std::string key);
    engine::Routine RetryDialog(std::function<engine::Task<void>()> again);
    void TitleArt(const std::string& scenePrefix);
    void AspectOf(const std::shared_ptr<const engine::Sprite>& picture);
    void StartSceneLoad();
    static engine::Routine SceneLoad(engine::Handle<LoadingScreen> screen, std::string scene,
                                     engine::Handle<engine::Object> view);
};
