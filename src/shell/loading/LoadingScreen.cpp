/*
 * Takes a loading view from its first picture to the start of the new scene. Both Loader overloads
 * build a routine and a task source and give them to Start; the routine dresses the view, waits
 * for the reachability answer, downloads, and leaves the scene load to a detached routine. Steps
 * report failure by throwing, and each road turns that into the error dialog in one place. Being
 * offline is no exception but a flag, which leads to the retry dialog.
 */
#include "shell/loading/LoadingScreen.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "dialogs/ModalManager.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UiAspect.h"
#include "player/Player.h"
#include "player/startup/ConnectivityManager.h"
#include "shell/menu/StoryPreview.h"
#include "story/runtime/audio/MusicManager.h"

using engine::Log;
using Halden::UI::Modal::ModalButton;
using Halden::UI::Modal::ModalManager;

namespace {

// Completes the loader's task however its routine ends: at its end, or when the screen (and so the
// routine) goes first. A caller waiting on the task is never left hanging.
struct CompleteOnExit {
    std::shared_ptr<engine::TaskSource<void>> done;
    // No failure is passed on: the task completes as a success after an error dialog too.
    ~CompleteOnExit() { done->SetResult(); }
};

// An unset handle, or one whose target is gone, is skipped, so a view may leave out some of its
// parts.
void Show(const engine::Handle<engine::Object>& object, bool on) {
    if (auto* o = object.Get()) o->Activate(on);
}
// Switches the whole object that carries the component, not just the component.
template <class T>
void Show(const engine::Handle<T>& component, bool on) {
    if (auto* c = component.Get()) c->GetObject().Activate(on);
}

// The shortest decimal text of a number ("2.5"); this build formats numbers in one culture.
std::string Decimal(double value) {
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // double. That is at most 24 characters, so the buffer suffices and the error code needs no
    // check.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// "P1": the fraction as a percentage with one decimal.
std::string Percent(float progress) {
    // The scaling happens here, so callers pass a fraction: 0.256 gives "25.6%".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(progress) * 100.0);
    return text;
}

} // namespace

// ---- entries ----

engine::Task<void> LoadingScreen::Loader(const std::string& scene, std::shared_ptr<const LoadCover> cover) {
    auto done = std::make_shared<engine::TaskSource<void>>();
    auto task = done->GetTask();
    // The source goes to both sides: the road completes it if it runs, Start does if the road
    // cannot be started.
    Start(DefinitionRoad(scene, std::move(cover), done), scene, done);
    return task;
}

engine::Task<void> LoadingScreen::LoadFirstScene(const std::string& scene) {
    // With null pictures the view keeps the sprites it already has.
    return Loader(scene, "", nullptr, nullptr, nullptr, ESpriteScaleType::FULL, 0);
}

engine::Task<void> LoadingScreen::Loader(const std::string& scene, const std::string& scenePrefix,
                                         std::shared_ptr<const engine::Sprite> loadingScreen,
                                         std::shared_ptr<const engine::Sprite> loadingBarEmptySprite,
                                         std::shared_ptr<const engine::Sprite> loadingBarFullSprite,
                                         ESpriteScaleType scaleType, float offsetX) {
    auto done = std::make_shared<engine::TaskSource<void>>();
    auto task = done->GetTask();
    // scaleType and offsetX change nothing in the view; they are carried along so that a retry can
    // call Loader with the same arguments.
    Start(PictureRoad(scene, scenePrefix, std::move(loadingScreen), std::move(loadingBarEmptySprite),
                      std::move(loadingBarFullSprite), scaleType, offsetX, done),
          scene, done);
    return task;
}

// The screen asked to load is shown, whatever hid it (its object, one above it, the component
// itself). One that still cannot run (its scene is going) fails the load as any other failure does,
// rather than reporting done with nothing loaded.
void LoadingScreen::Start(engine::Routine road, const std::string& scene, const Done& done) {
    for (engine::Object* o = &GetObject(); o; o = o->Parent()) o->Activate(true);
    Enable(true);
    if (StartRoutine(std::move(road)) != 0) return;
    // The scene is passed explicitly because _scene is set inside the road, which has not run; the
    // one-argument overload would use whatever was there before.
    HandleLoadingError("The loading screen " + GetObject().Name() + " cannot run", scene, loadingGO);
    done->SetResult();
}

// ---- the two roads ----

engine::Routine LoadingScreen::DefinitionRoad(std::string scene, std::shared_ptr<const LoadCover> cover, Done done) {
    // Declared first and so destroyed last: the task completes after everything below has ended, a
    // retry included.
    CompleteOnExit complete{done};
    // The try block records how it ended, and the dialogs follow after it. At most one of the two
    // outcomes is set, since the offline branch runs no further step.
    std::string failure;
    bool offline = false;
    try {
        // Thrown rather than returned, so that a null definition reaches the error dialog by the
        // same path as a failed download.
        if (!cover) throw std::runtime_error("No loading definition for the story");
        Log::Info("load 1");
        Show(loadingGO, true);
        Show(loadingImage, true);
        if (cover->loadingTips.empty()) Show(loadingTips, false);

        Log::Info("load 2");
        TitleArt(cover->scenePrefix);

        Log::Info("load 3");
        // The shape comes from this picture even when a per-episode one is shown further down.
        AspectOf(cover->loadingScreenCover);

        Log::Info("load 4");
        if (!cover->loadingTips.empty()) {
            Log::Warning("Tip: NotNull");
            Show(loadingTips, true);
            // Replaces the counter of an earlier run; OnUpdate moves it on from then.
            loadingTipCounter = std::make_shared<LoadingTip>(loadingTips, cover->loadingTips, loadingTipDuration);
        } else {
            Show(loadingTips, false);
        }

        Log::Info("load 5");
        // A definition without bar pictures leaves the view's own in place.
        if (auto* full = loadingBarFull.Get(); full && cover->loadingBarFull) full->sprite = cover->loadingBarFull;
        if (auto* empty = loadingBarEmpty.Get(); empty && cover->loadingBarEmpty)
            empty->sprite = cover->loadingBarEmpty;
        Show(loadingBarFull, true);
        Show(loadingBarEmpty, true);
        // Must be set before the download and scene-load steps, which read the target from here
        // and not from a parameter.
        _scene = scene;

        Log::Info("load 6");
        const auto story = StoryPreview::GetCover();
        // Finished episodes serve directly as the index: with two finished, index 2 is the third
        // picture, meant for episode 3. Without a current story the first one is used.
        const int progress = story ? Player::GetOrCreatePurchasedItems(story->name).GetStoryProgress() : 0;
        if (auto* image = loadingImage.Get()) image->sprite = cover->GetLoadingSprite(progress);

        // Shared with the probe's callback, which may still hold it after this routine's frame is
        // gone.
        auto online = std::make_shared<bool>(false);
        co_await Reachable(online);
        if (!*online) {
            offline = true;
        } else {
            Log::Info("load 7");
            co_await DownloadScene({});

            Log::Info("load 8");
            // The shared wardrobe group is asked for on every load, without a size query: a group
            // already in the cache downloads nothing.
            if (!story) throw std::runtime_error("No current story to take the shared wardrobe group of");
            // A prefix of "Abc" asks for "Abc_Shared_Cloth". It is awaited, so a failure here
            // keeps the scene load from starting.
            co_await Download(story->ScenePrefix + "_Shared_Cloth");

            // Not awaited: this road ends and its task completes while the scene is still loading.
            StartSceneLoad();
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        HandleLoadingError(failure);
        co_return;
    }
    if (offline) {
        // A handle instead of this, because the screen may be gone when the button is pressed. The
        // finished task then lets the dialog's wait end.
        auto self = GetHandle<LoadingScreen>();
        // The retry starts again from the top through Loader, while this road waits for it. The
        // first caller's task therefore covers the retries as well.
        co_await RetryDialog([self, scene, cover] {
            auto* screen = self.Get();
            return screen ? screen->Loader(scene, cover) : engine::Task<void>::FromResult();
        });
    }
}

engine::Routine LoadingScreen::PictureRoad(std::string scene, std::string scenePrefix,
                                           std::shared_ptr<const engine::Sprite> picture,
                                           std::shared_ptr<const engine::Sprite> barEmpty,
                                           std::shared_ptr<const engine::Sprite> barFull, ESpriteScaleType scaleType,
                                           float offsetX, Done done) {
    CompleteOnExit complete{done};
    std::string failure;
    bool offline = false;
    try {
        Log::Warning("step 1");
        Show(loadingGO, true);
        Show(loadingImage, true);
        if (auto* image = loadingImage.Get(); image && picture) image->sprite = picture;
        Show(loadingTips, false);
        if (auto* empty = loadingBarEmpty.Get()) {
            empty->GetObject().Activate(true);
            if (barEmpty) empty->sprite = barEmpty;
        }
        if (auto* full = loadingBarFull.Get()) {
            full->GetObject().Activate(true);
            if (barFull) full->sprite = barFull;
        }
        Show(loadingText, true);
        TitleArt(scenePrefix);
        // Here the shape comes from the picture passed in; a null one leaves the ratio as it was.
        AspectOf(picture);
        // Comes before the reachability check, so the music stops even when the load then waits
        // offline.
        Quillon::MusicManager::StopMusicAndAmbiance();

        Log::Warning("step 2");
        _scene = scene;
        auto online = std::make_shared<bool>(false);
        co_await Reachable(online);
        Log::Warning("step 3");
        if (!*online) {
            offline = true;
        } else {
            Log::Warning("step 4");
            // The text is logged inside the step, once the size is known, which keeps the numbered
            // log lines in order.
            co_await DownloadScene("step 5");
            Log::Warning("step 6");
            StartSceneLoad();
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        HandleLoadingError(failure);
        co_return;
    }
    if (offline) {
        auto self = GetHandle<LoadingScreen>();
        co_await RetryDialog([=] {
            auto* screen = self.Get();
            return screen ? screen->Loader(scene, scenePrefix, picture, barEmpty, barFull, scaleType, offsetX)
                          : engine::Task<void>::FromResult();
        });
    }
}

// ---- steps ----

void LoadingScreen::TitleArt(const std::string& scenePrefix) {
    auto* title = sceneName.Get();
    if (!title) return;
    // The localized image is looked up when the handle was not filled in, and then kept for later
    // calls.
    if (!sceneNameLoc)
        if (auto* loc = title->GetObject().Get<engine::UiLocalizedImage>())
            sceneNameLoc = loc->GetHandle<engine::UiLocalizedImage>();
    if (auto* loc = sceneNameLoc.Get()) loc->SetKey(scenePrefix);
    title->preserveAspect = true; // its native size, its shape kept
}

void LoadingScreen::AspectOf(const std::shared_ptr<const engine::Sprite>& picture) {
    auto* image = loadingImage.Get();
    // The height check keeps a zero out of the division below; in each of these cases the old
    // ratio stays.
    if (!image || !picture || picture->height <= 0) return;
    if (auto* aspect = image->GetObject().Get<engine::UiAspect>()) aspect->ratio = picture->width / picture->height;
}

engine::Routine LoadingScreen::Reachable(std::shared_ptr<bool> online) {
    // A second flag is needed because a false online alone could mean either offline or not
    // answered yet.
    auto answered = std::make_shared<bool>(false);
    auto answer = [online, answered](bool reachable) {
        // An unreachable network sets the host's time scale to 0; the next reachable answer, such
        // as one after a retry, sets it back to 1.
        engine::Host::Current().SetTimeScale(reachable ? 1 : 0);
        *online = reachable;
        *answered = true;
    };
    if (auto* probe = Corvane::Utilities::ConnectivityManager::Instance.Get()) {
        StartRoutine(probe->TestConnection(answer));
    } else {
        Log::Error("No reachability probe is running; the network counts as unreachable");
        // Answers at once, or the wait below would not end.
        answer(false);
    }
    co_await engine::Until([answered] { return *answered; });
}

engine::Routine LoadingScreen::DownloadScene(std::string sizeKnown) {
    auto& content = engine::ContentDelivery::Shared();
    eSceneState = ESceneState::DOWNLOADING;
    auto size = content.GetDownloadSize(_scene);
    co_await engine::Until([size] { return size.IsDone(); });
    // IsDone also holds for a failed task, so success must be checked before the result is read.
    if (!size.IsCompleted()) throw std::runtime_error("Failed to get download size");
    // Puts the bar at zero even when nothing turns out to need downloading.
    UpdateLoadingProgress(0);
    if (!sizeKnown.empty()) Log::Warning(sizeKnown);
    const std::int64_t bytes = size.Result();
    // Zero bytes means there is nothing to fetch. A megabyte counts as a million bytes here, so
    // 2500000 is logged as 2.5 MB.
    if (bytes >= 1) {
        Log::Info(Log::Format("Need to download {0} MB", Decimal(static_cast<double>(bytes) / 1'000'000.0)));
        co_await Download(_scene);
    }
}

engine::Routine LoadingScreen::Download(std::string key) {
    auto progress = std::make_shared<engine::ContentProgress>();
    async = progress;
    auto download = engine::ContentDelivery::Shared().DownloadDependencies(key, progress);
    // Polled once a frame, so the bar moves while the download runs.
    while (!download.IsDone()) {
        UpdateLoadingProgress(static_cast<float>(progress->Percent()));
        co_await engine::NextFrame();
    }
    // Done before the check, so that a failed download does not leave its progress object behind
    // either.
    async.reset(); // the download's handle is let go
    if (!download.IsCompleted()) throw std::runtime_error("Failed to download dependencies");
    // The loop's last reading may be a frame old, so the end value is shown once more.
    UpdateLoadingProgress(static_cast<float>(progress->Percent()));
}

engine::Routine LoadingScreen::RetryDialog(std::function<engine::Task<void>()> again) {
    Log::Error("show retry dialog");
    // Shared with the button, whose callback may outlive this routine.
    auto pressed = std::make_shared<bool>(false);
    ModalManager::Show("Internet", {ModalButton("Retry", [pressed] { *pressed = true; })}, true);
    co_await engine::Until([pressed] { return *pressed; });
    auto next = again();
    // Waits for the whole new run, which may open a retry dialog of its own. After two presses
    // while offline, three roads are alive, and they finish from the innermost outwards.
    co_await engine::Until([next] { return next.IsDone(); });
}

// The target and the view are copied into the routine, so it need not read them from a screen that
// may be gone.
void LoadingScreen::StartSceneLoad() {
    // Detached: it must outlive this screen, whose scene the new one replaces.
    engine::Host::Current().StartRoutine(SceneLoad(GetHandle<LoadingScreen>(), _scene, loadingGO));
}

engine::Routine LoadingScreen::SceneLoad(engine::Handle<LoadingScreen> screen, std::string scene,
                                         engine::Handle<engine::Object> view) {
    auto progress = std::make_shared<engine::ContentProgress>();
    // The handle is asked again at each use, in the loop too, because the screen can disappear
    // between two frames.
    if (auto* s = screen.Get()) {
        s->eSceneState = ESceneState::LOADING;
        s->async = progress;
    }
    auto load = engine::ContentDelivery::Shared().LoadScene(scene, engine::LoadMode::Replace, progress);
    while (!load.IsDone()) {
        if (auto* s = screen.Get()) s->UpdateLoadingProgress(static_cast<float>(progress->Percent()));
        co_await engine::NextFrame();
    }
    if (!load.IsCompleted()) {
        // The static overload is used because there may be no screen left to call; a view that is
        // gone is skipped.
        HandleLoadingError("Failed to load scene", scene, view);
        co_return;
    }
    // Matters when the view outlives the scene change; otherwise it does nothing.
    Show(view, false);
}

// ---- display ----

void LoadingScreen::UpdateLoadingProgress(float progress) {
    // Bar and text get the same fraction: 0.5 goes to the bar as it is and reads "50.0%" in the
    // text.
    if (auto* full = loadingBarFull.Get()) full->SetFillAmount(progress);
    if (auto* text = loadingText.Get()) text->SetText(Percent(progress));
}

void LoadingScreen::OnUpdate() {
    // The counter exists once a definition with tips has been used; until then there is nothing to
    // move on.
    if (loadingTipCounter) loadingTipCounter->Update(static_cast<float>(engine::Host::Current().DeltaTime()));
}

// ---- failures ----

void LoadingScreen::HandleLoadingError(const std::string& message) { HandleLoadingError(message, _scene, loadingGO); }

void LoadingScreen::HandleLoadingError(const std::string& message, const std::string& scene,
                                       const engine::Handle<engine::Object>& view) {
    Log::Error("Scene loading failed: " + message);
    Show(view, false);
    // The button captures just a copy of the scene name, so it works after the screen is gone. The
    // way back loads the menu directly, without a loading view.
    ModalManager::Show("PreventiveWork",
                       {ModalButton("OK",
                                    [scene] {
                                        // After the menu itself failed there is nowhere further to go.
                                        if (scene != MenuScene)
                                            (void)engine::ContentDelivery::Shared().LoadScene(MenuScene);
                                    })},
                       true);
}
