/*
 * Follows a scene change from the request to the opened scene, along three roads. With a story
 * prefix and an episode, the load goes through a loading screen with art, tips and downloads; with
 * a prefix and the menu, it shows the picture but skips tips and the shared group; without a
 * prefix, it goes directly, with no network check. Failures are injected by scripting a content
 * call for one key, and are then observed through the log, the open dialog and the active scene.
 * The last tests use the screen component by itself or through the boot template.
 */
#include "shell/loading/LoadingScreen.h"

#include <algorithm>
#include <fstream>

#include "engine/ui/UiAspect.h"
#include "player/CoverSave.h"
#include "player/startup/StartupSeams.h"
#include "shell/loading/LoadingFixture.h"
#include "shell/loading/LoadingTip.h"
#include "story/runtime/audio/MusicManager.h"

using engine::ContentCall;
using engine::ContentScript;

class LoadingScreenTest : public LoadingFixture {
protected:
    // Sets the progress values a scripted content call reports, so a test can see the states
    // between start and finish.
    static ContentScript Steps(std::vector<double> progress) {
        ContentScript script;
        script.progress = std::move(progress);
        return script;
    }
    static ContentScript Fails(std::string failure) {
        ContentScript script;
        script.failure = std::move(failure);
        return script;
    }

    // Enters the episode QY1 through the story road and steps until the loading screen is up.
    LoadingScreen& EnterEpisode(const std::string& scene = "QY1", const std::string& prefix = "QY") {
        sceneChange().LoadScene(scene, prefix);
        EXPECT_TRUE(StepUntil([] { return Screen() != nullptr; }));
        return *Screen();
    }
};

TEST_F(LoadingScreenTest, StoryRoadDownloadsWithProgressAndOpensTheEpisode) {
    SetProgress(2);
    // Separate steps keep the download going over several frames; without them the bar might jump
    // past the values looked for below.
    content().Script(ContentCall::Download, "QY1", Steps({0.25, 0.5, 0.75, 1.0}));
    auto& screen = EnterEpisode();
    EXPECT_EQ(CoverSave::Scene, "QY1");
    EXPECT_EQ(CoverSave::Cover, "QY");
    EXPECT_TRUE(log.Contains("newcover = QY"));

    // The episode's art (progress 2: the third picture), its shape, the title art and a tip.
    EXPECT_EQ(screen.loadingImage->sprite->name, "qy_loading_3");
    // The aspect is width over height, here 1080 / 1920 = 0.5625, a portrait picture.
    EXPECT_FLOAT_EQ(screen.loadingImage->GetObject().Get<engine::UiAspect>()->ratio, 1080.0f / 1920.0f);
    EXPECT_EQ(screen.sceneName->sprite->name, "qy_title");
    // Which of the two tips comes up is left open, so either one is accepted.
    const std::vector<std::string> tips{engine::Localization::TextOrKey("QY_Tip_1"),
                                        engine::Localization::TextOrKey("QY_Tip_2")};
    EXPECT_NE(std::find(tips.begin(), tips.end(), screen.loadingTips->Text()), tips.end());

    // The bar follows the download frame by frame.
    std::vector<std::string> shown;
    auto view = screen.loadingGO;
    // A copy of the handle outlives the screen. Once the loading scene is gone Get gives null,
    // which the loop below checks before reading the text.
    auto percent = screen.loadingText;
    ASSERT_TRUE(StepUntil([&] {
        // A text is kept just when it differs from the last one, so a value shown for many frames
        // gives one entry.
        if (auto* t = percent.Get(); t && (shown.empty() || shown.back() != t->Text())) shown.push_back(t->Text());
        return host.ActiveSceneName() == "QY1";
    }));
    for (const char* step : {"25.0%", "50.0%", "75.0%"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), step), shown.end())
            << step << " in " << testing::PrintToString(shown);
    // Comparing positions proves the order; the loop above proves that both entries exist.
    EXPECT_LT(std::find(shown.begin(), shown.end(), "25.0%"), std::find(shown.begin(), shown.end(), "75.0%"));
    // The story road logs "load 1" to "load 8", while the picture road logs "step 1" to "step 6",
    // so the log tells which road ran.
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(log.Contains("load " + std::to_string(i))) << i;
    EXPECT_TRUE(log.Mentions("Need to download "));
    EXPECT_FALSE(OpenDialog());
}

TEST_F(LoadingScreenTest, ADownloadSizeOfZeroSkipsTheSceneDownloadButNotTheSharedGroup) {
    bool cached = false;
    // Fetching the episode's dependencies beforehand is what brings its download size to zero. The
    // wait matters, since a fetch still under way would leave something to download.
    content().DownloadDependencies("QY1").Then(host.MainQueue(), [&](const auto&) { cached = true; });
    ASSERT_TRUE(StepUntil([&] { return cached; }));
    // The shared group is still asked for: a failure there shows up.
    content().Script(ContentCall::Download, "QY_Shared_Cloth", Fails("gone"));
    EnterEpisode();
    ASSERT_TRUE(StepUntil([] { return DialogShows("PreventiveWork"); }));
    // This line is logged when the scene itself has bytes to fetch. Its absence, together with the
    // failure from the shared group, shows that one download was skipped and the other was not.
    EXPECT_FALSE(log.Mentions("Need to download "));
    EXPECT_TRUE(log.Contains("Scene loading failed: Failed to download dependencies"));
}

// One row of the failure table: `call` and `key` choose the single content request that fails,
// `logged` is the text expected after the common prefix, and `name` becomes the test's suffix.
struct FailureCase {
    const char* name;
    engine::ContentCall call;
    const char* key;
    const char* logged;
};

class LoadingFailureTable : public LoadingScreenTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(LoadingFailureTable, EndsInPreventiveWorkThenTheMenu) {
    const auto& c = GetParam();
    content().Script(c.call, c.key, Fails("scripted failure"));
    auto& screen = EnterEpisode();
    // Taken before the load ends, because the view may be destroyed with its scene. The check
    // below accepts either a dead handle or a hidden view.
    auto view = screen.loadingGO;
    ASSERT_TRUE(StepUntil([] { return DialogShows("PreventiveWork"); }));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, std::string("Scene loading failed: ") + c.logged));
    EXPECT_FALSE(view && view->IsActiveSelf());
    Press("OK");
    // The scripted failure is bound to the episode or the shared group, so the load of the menu
    // that follows OK is not affected by it.
    EXPECT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "menuNew"; }));
}

// SceneDownload and SharedGroup expect the same message and differ in the key alone, which covers
// both downloads of the story road.
INSTANTIATE_TEST_SUITE_P(
    Loading, LoadingFailureTable,
    testing::Values(FailureCase{"DownloadSize", ContentCall::DownloadSize, "QY1", "Failed to get download size"},
                    FailureCase{"SceneDownload", ContentCall::Download, "QY1", "Failed to download dependencies"},
                    FailureCase{"SharedGroup", ContentCall::Download, "QY_Shared_Cloth",
                                "Failed to download dependencies"},
                    FailureCase{"SceneLoad", ContentCall::LoadScene, "QY1", "Failed to load scene"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScreenTest, AStoryWithoutALoadingDefinitionEndsInTheErrorDialogs) {
    // The linked content has no story ZZ, so the loading screen comes up but finds no definition
    // to work from.
    EnterEpisode("ZZ1", "ZZ");
    ASSERT_TRUE(StepUntil([] { return DialogShows("PreventiveWork"); }));
    EXPECT_TRUE(log.Contains("Scene loading failed: No loading definition for the story"));
    Press("OK");
    EXPECT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "menuNew"; }));
}

TEST_F(LoadingScreenTest, WhenTheMenuItselfFailsOkGoesNowhere) {
    // The failing target is the menu itself, the very scene that OK would otherwise open, so a new
    // attempt would fail in the same way.
    content().Script(ContentCall::LoadScene, "menuNew", Fails("scripted failure"));
    EnterEpisode("menuNew", "QY");
    ASSERT_TRUE(StepUntil([] { return DialogShows("PreventiveWork"); }));
    // Clearing the log here limits the check below to what pressing OK causes; the failed load had
    // already named the menu.
    log.Clear();
    Press("OK");
    StepFrames(5);
    EXPECT_EQ(host.ActiveSceneName(), "LoaingScreen");
    EXPECT_FALSE(log.Mentions("menuNew"));
}

TEST_F(LoadingScreenTest, BackToTheMenuTakesThePictureRoad) {
    SetProgress(1);
    // The episode's music and ambience play on the framework's manager, which outlives the scene.
    auto* music = Quillon::MusicManager::Instance();
    auto theme = std::make_shared<engine::AudioClip>(engine::AudioClip{"theme", 30});
    auto rain = std::make_shared<engine::AudioClip>(engine::AudioClip{"rain", 30});
    music->PlayMusic(theme, true, 0, 0, 1);
    music->PlayAmbianceSound(rain, true, 0, 0);
    // Neither the shared group nor a tip belongs on this road.
    content().Script(ContentCall::Download, "QY_Shared_Cloth", Fails("must not be asked for"));
    auto& screen = EnterEpisode("menuNew", "QY");
    EXPECT_EQ(screen.loadingImage->sprite->name, "qy_loading_2");
    EXPECT_FALSE(screen.loadingTips->GetObject().IsActiveSelf());
    // No counter is created, which matches the hidden tip text: there is nothing to rotate on this
    // road.
    EXPECT_EQ(screen.loadingTipCounter, nullptr);
    ASSERT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "menuNew"; }));
    // Read on the frame the menu is first seen active, while both fades are still running. The
    // frames after it let them finish, and the sources must then have stopped.
    EXPECT_TRUE(music->IsFadingMusic() && music->IsFadingAmbiance()) << "the story's sound fades out as the menu comes";
    StepFrames(70);
    EXPECT_FALSE(music->audioSourceMusic->IsPlaying());
    EXPECT_FALSE(music->audioSourceAmbiance->IsPlaying());
    // A megabyte counts as 1,000,000 bytes here: 2,500,000 gives 2.5, whereas dividing by
    // 1,048,576 would give about 2.4.
    EXPECT_TRUE(log.Contains("Need to download 2.5 MB")); // the stand-in menu declares 2,500,000 bytes
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "step " + std::to_string(i))) << i;
    EXPECT_FALSE(OpenDialog());
}

TEST_F(LoadingScreenTest, OfflineAtTheLoadingScreenRetriesTheSameLoad) {
    SetProgress(0);
    http->next = {true}; // the asking scene's check passes, the loading screen's own fails
    http->online = false;
    auto& screen = EnterEpisode();
    ASSERT_TRUE(StepUntil([] { return DialogShows("Internet"); }));
    EXPECT_TRUE(log.Contains(common::LogLevel::Error, "show retry dialog"));
    EXPECT_EQ(host.TimeScale(), 0);
    // The tips stand still while the game's time does.
    const float countdown = screen.loadingTipCounter->m_countdown;
    StepFrames(600);
    EXPECT_EQ(screen.loadingTipCounter->m_countdown, countdown);

    http->online = true;
    Press("Retry");
    ASSERT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "QY1"; }));
    // The retry has to restore the time scale as well; otherwise the opened episode would stand
    // still.
    EXPECT_EQ(host.TimeScale(), 1);
    // One entry from the failed attempt and one from the retry: Retry runs the load again from its
    // first step.
    EXPECT_EQ(log.Count("load 1"), 2);
}

TEST_F(LoadingScreenTest, OfflineWhenAskingShowsInternetAndRetryProbesAgain) {
    http->online = false;
    sceneChange().LoadScene("QY1", "QY");
    ASSERT_TRUE(StepUntil([] { return DialogShows("Internet"); }));
    // The check fails before any loading screen exists, so the dialog stands over the asking
    // scene, with its spinner still on.
    EXPECT_TRUE(overlay->FindChild("Spinner")->IsActiveSelf());
    http->online = true;
    Press("Retry");
    EXPECT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "QY1"; }));
}

TEST_F(LoadingScreenTest, TheDirectRoadLoadsAtOnceWithoutACheck) {
    // The network is down on purpose. A check on this road would end in the Internet dialog, so
    // reaching the menu proves that none was made.
    http->online = false;
    sceneChange().LoadScene("menuNew");
    EXPECT_TRUE(overlay->FindChild("Spinner")->IsActiveSelf());
    EXPECT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "menuNew"; }));
    EXPECT_FALSE(OpenDialog());
}

TEST_F(LoadingScreenTest, ADirectRoadToASceneTheContentLacksKeepsThePlayerWhereTheyWere) {
    // Copied first, since the overlay would be destroyed along with its scene if the load did go
    // ahead.
    const std::string asking = overlay->Name();
    sceneChange().LoadScene("QY_Wardrobe");
    ASSERT_TRUE(StepUntil([] { return DialogShows("PreventiveWork"); }));
    EXPECT_TRUE(log.Mentions("Scene QY_Wardrobe cannot be loaded"));
    EXPECT_EQ(host.ActiveSceneName(), "menu");
    EXPECT_NE(host.FindByName(asking), nullptr) << "the asking scene is still there";
}

TEST_F(LoadingScreenTest, ALoadingSceneThatDoesNotBuildLeavesTheAskingSceneAndOkGoesToTheMenu) {
    // The shell package as shipped, but with a loading scene whose document names an unknown type.
    const auto shell = folder.Path() / "shell";
    // The link must be resolved before it is removed, as afterwards its target can no longer be
    // found through it. The removal deletes the link, not the shipped folder.
    const auto shipped = std::filesystem::canonical(shell);
    std::filesystem::remove(shell);
    std::filesystem::copy(shipped, shell, std::filesystem::copy_options::recursive);
    std::filesystem::remove(shell / "scenes" / "LoaingScreen.json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the load reads it.
    std::ofstream(shell / "scenes" / "LoaingScreen.json")
        << R"({"objects": [{"name": "Broken", "components": [{"type": "NoSuchComponent"}]}]})";

    const std::string asking = overlay->Name();
    sceneChange().LoadScene("QY1", "QY");
    ASSERT_TRUE(StepUntil([] { return DialogShows("PreventiveWork"); }));
    EXPECT_TRUE(log.Mentions("unknown component type \"NoSuchComponent\""));
    EXPECT_EQ(host.ActiveSceneName(), "menu") << "nothing was unloaded for a scene that did not build";
    EXPECT_NE(host.FindByName(asking), nullptr);
    Press("OK");
    // The broken loading scene is still in place, so arriving here shows that OK reaches the menu
    // without it.
    EXPECT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "menuNew"; }));
}

TEST_F(LoadingScreenTest, AHiddenOrDisabledLoadingScreenStillLoads) {
    auto& hidden = host.CreateObject("Hidden");
    // The screen is hidden through its parent and then disabled itself, so the load may not depend
    // on either state.
    hidden.Activate(false);
    auto* screen =
        engine::Templates::Instantiate("Prefabs/BootLoadingScreen", &hidden).FindInChildren<LoadingScreen>(true);
    ASSERT_NE(screen, nullptr);
    screen->Enable(false);
    (void)screen->LoadFirstScene("menuNew");
    EXPECT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "menuNew"; }));
}

TEST_F(LoadingScreenTest, TipsChangeEveryFiveSecondsOfScaledTime) {
    auto& object = host.CreateObject("Screen");
    auto& screen = object.Add<LoadingScreen>();
    auto& text = host.CreateObject("Tips", &object).Add<engine::UiText>();
    // With a single key each change writes the same tip, so the test empties the text and watches
    // for it to be written again.
    screen.loadingTipCounter =
        std::make_shared<LoadingTip>(text.GetHandle<engine::UiText>(), std::vector<std::string>{"QY_Tip_1"}, 5.0f);
    const std::string tip = engine::Localization::TextOrKey("QY_Tip_1");
    EXPECT_EQ(text.Text(), tip); // the first at once
    text.SetText("");
    StepFrames(49, 0.1); // 4.9 s
    EXPECT_EQ(text.Text(), "");
    // Two frames take the total from 4.9 to 5.1 s, so rounding in the summed steps cannot keep the
    // count just short of five.
    StepFrames(2, 0.1);
    EXPECT_EQ(text.Text(), tip); // the one key again
    text.SetText("");
    host.SetTimeScale(0);
    StepFrames(100, 0.1);
    EXPECT_EQ(text.Text(), "");
    host.SetTimeScale(2); // scaled time: 2.5 s of frames are 5 s of game time
    // 26 frames of 0.1 s at double speed make 5.2 s of game time, a little more than one full
    // interval.
    StepFrames(26, 0.1);
    EXPECT_EQ(text.Text(), tip);
}

TEST_F(LoadingScreenTest, ProgressDisplaySkipsWhatIsMissing) {
    auto& object = host.CreateObject("Screen");
    auto& screen = object.Add<LoadingScreen>();
    // Neither the bar nor the text is set yet, and the call must pass over both. The next call has
    // a bar but still no text.
    screen.UpdateLoadingProgress(0.5f); // nothing to write to
    auto& bar = host.CreateObject("Bar", &object).Add<engine::UiImage>();
    screen.loadingBarFull = bar.GetHandle<engine::UiImage>();
    screen.UpdateLoadingProgress(0.5f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
    auto& text = host.CreateObject("Percent", &object).Add<engine::UiText>();
    screen.loadingText = text.GetHandle<engine::UiText>();
    screen.UpdateLoadingProgress(0.123f);
    // The fraction is shown as a percentage with one decimal: 0.123 becomes 12.3%.
    EXPECT_EQ(text.Text(), "12.3%");
}

TEST_F(LoadingScreenTest, StartUpLoadsTheFirstSceneThroughTheBootLoadingScreen) {
    auto& boot = engine::Templates::Instantiate("Prefabs/BootLoadingScreen");
    auto done = StartupSeams::RunLoadFirstScene("menuNew");
    // Checked before a single frame is stepped, so the view has to be shown within the call
    // itself.
    EXPECT_TRUE(boot.Get<LoadingScreen>()->loadingGO->IsActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return host.ActiveSceneName() == "menuNew"; }));
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "step 1"));
}
