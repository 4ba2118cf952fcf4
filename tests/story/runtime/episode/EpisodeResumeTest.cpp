// The shipped episodes played, left and played again in a new process over the same embedded
// database folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/Service.h"
#include "engine/AssetStore.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Templates.h"
#include "engine/frontend/ViewReader.h"
#include "engine/input/InputState.h"
#include "engine/localization/Localization.h"
#include "flowchart/Flowchart.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/records/CharacterData.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "services/database/EmbeddedDatabase.h"
#include "services/store/Store.h"
#include "shell/startup/GameContent.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/Story.h"
#include "story/runtime/audio/MusicManager.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/say/SayDialog.h"
#include "support/LogCapture.h"
#include "support/LookPanel.h"
#include "support/TempFolder.h"
#include "support/TestCloud.h"
#include "support/TestGlobals.h"

namespace {

// The expected lines, item ids and track names below come from these content files, so editing the
// episodes can call for changes here.
const std::filesystem::path kContent = std::filesystem::path(STORIES_FIXTURES) / ".." / ".." / "content";

// One run of the game: a fresh host and globals, the embedded database over the data folder, the
// record loaded (or created) and adopted, QY the current story, and the episode scene loaded.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataFolder, const std::string& episode = "QY1") {
        // Empties what an earlier run or test left in the global slots before this run fills them.
        ResetGlobals();
        // Work given to this executor waits until Step runs it, which keeps the order of
        // background results the same in every run.
        host.SetWorkers(workers);
        // The store lies over the caller's folder. A second run given the same folder finds the
        // records of the first, and that is all the two runs share.
        db = std::make_shared<services::EmbeddedDatabase>(std::make_shared<services::Store>(dataFolder));
        cloud = std::make_unique<TestCloud>("u1", db);
        RegisterGameContent();
        engine::ContentDelivery::Reset(kContent);
        engine::ContentDelivery::Shared().Attach(host);
        engine::Localization::LoadFolder(kContent / "localization");
        engine::Localization::SetLanguage("English");
        host.CreateScene("boot");
        engine::Templates::Instantiate("Prefabs/ModalManager");
        auto stories = std::make_shared<StoriesService>();
        stories->SetCurrentCover(*engine::AssetStore::Shared().Load<Cover>("stories/QY_Cover"));
        Service<StoriesService>::Set(stories);

        Player::Instance();
        // The request finishes over several frames, so the host is stepped until it is done, at
        // most 20 times. A request that never finishes then shows up as a failed expectation
        // instead of a hang.
        auto load = DBProcessor::GetPlayer();
        for (int i = 0; i < 20 && !load.IsDone(); ++i) Step();
        EXPECT_TRUE(load.IsCompleted());
        // The loaded record is adopted before the episode scene is opened, so the episode finds
        // its save point when it starts.
        Player::Instance().SetPlayerData();
        auto scene = engine::ContentDelivery::Shared().LoadScene(episode);
        for (int i = 0; i < 20 && !scene.IsDone(); ++i) Step();
        EXPECT_TRUE(scene.IsCompleted());
        Step(30); // the cloud prices, then the first line's portrait slides in before it is written
    }
    // The members are still alive while this body runs. After it they go in reverse order of
    // declaration: the cloud, the database, the workers and last the host.
    ~GameRun() { ResetGlobals(); } // empties the slots; the store closes with `db`

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host.Step(1.0 / 60);
            // Work queued during a frame is finished before the next one begins.
            workers->RunAll();
        }
    }
    void Tap() {
        engine::InputState::QueueTap(100, 100);
        // The tap is only queued above; the extra frames let it be read and the next line appear.
        Step(3);
    }
    // The line the say dialog shows, as the terminal front end reads it.
    std::string Line() const {
        // An empty result can mean that there is no such element or that its text is empty.
        const auto view = engine::ViewReader::Read(host, {});
        for (const auto& screen : view.screens)
            for (const auto& element : screen.elements)
                if (element.name == "StoryText") return element.text;
        return {};
    }
    std::string Name() const {
        const auto view = engine::ViewReader::Read(host, {});
        for (const auto& screen : view.screens)
            for (const auto& element : screen.elements)
                if (element.name == "NameText") return element.text;
        return {};
    }
    // Goes straight through the lookup, so it may be called only while a scene with an object of
    // that name is loaded.
    Quillon::Flowchart& Flowchart() const { return *host.FindByName("Flowchart")->Get<Quillon::Flowchart>(); }
    ExtendedCharacter& Anna() const { return *host.FindByName("Anna")->Get<ExtendedCharacter>(); }
    StoryData& Data() const { return *Story::GetStoryData(); }

    engine::Host host;
    std::shared_ptr<engine::ManualExecutor> workers = std::make_shared<engine::ManualExecutor>();
    std::shared_ptr<services::EmbeddedDatabase> db;
    std::unique_ptr<TestCloud> cloud;
};

TEST(EpisodeResumeTest, ALeftEpisodeResumesAtItsLineWithVariablesAndLooks) {
    TempFolder data;
    LogCapture log;
    {
        // The inner scope destroys the first run before the second is built, as if the process had
        // ended.
        GameRun first(data.Path());
        EXPECT_EQ(first.Line(), "Morning, sleepyhead.");
        EXPECT_EQ(first.Name(), "Anna");
        EXPECT_TRUE(first.Data().lastSeriesData->isSet) << "a fresh episode takes its snapshot";
        // A look command changes Anna's outfit for the episode.
        first.Anna().SetTempCloth("coat");
        // This run's Anna disappears with its host, so the coat expected in the second run has to
        // come from stored data.
        CharacterData::SetTempClothRef("Anna", "coat", Story::RunningCharacters());
        first.Tap();
        EXPECT_EQ(first.Line(), "You slept through the alarm again.");
        EXPECT_EQ(first.Flowchart().GetIntegerVariable("Love"), 2);
        first.Tap();
        EXPECT_EQ(first.Line(), "The kettle whistles in the kitchen.");
        EXPECT_EQ(first.Name(), "") << "a line without a speaker has no name box";
        first.Tap();
        EXPECT_EQ(first.Line(), "Coffee first. Then the truth.");
        EXPECT_EQ(first.Data().savedBlock, "Main");
        // An item id, not a line count: the save point is the fourth line, whose command has the
        // id 7.
        EXPECT_EQ(first.Data().savedCommand, 7);
        // A save can reach the database as a write or as an update, so both are counted. Four
        // lines have been shown, which makes four saves.
        EXPECT_EQ(first.cloud->db->WritesAt("users/u1/Stories/QY_Cover").size() +
                      first.cloud->db->UpdatesAt("users/u1/Stories/QY_Cover").size(),
                  4u);
    } // the process goes: host, globals and services with it

    GameRun second(data.Path());
    EXPECT_EQ(second.Line(), "Coffee first. Then the truth.") << "resumed at the fourth line";
    EXPECT_EQ(second.Name(), "Anna");
    EXPECT_EQ(second.Flowchart().GetIntegerVariable("Love"), 2);
    ASSERT_TRUE(second.Anna().temporaryClothSprite);
    EXPECT_EQ(second.Anna().temporaryClothSprite->name, "coat");
    EXPECT_EQ(second.Data().savedCommand, 7);
    // The second run has a cloud and database object of its own, so its count begins at zero and
    // the single write belongs to the resumed line.
    EXPECT_EQ(second.cloud->db->WritesAt("users/u1/Stories/QY_Cover").size(), 1u)
        << "the resumed line sends its save point again";
    EXPECT_TRUE(log.Contains("Saved blockMain"));
    second.Tap();
    second.Step(60);
    ASSERT_TRUE(SubmitShownLookPanel([&] { second.Step(); })) << "the look panel comes after the fourth line";
    EXPECT_EQ(second.Line(), "Well? Are you coming?");
}

TEST(EpisodeResumeTest, AResumedEpisodePlaysTheMusicAndAmbienceItWasLeftWith) {
    TempFolder data;
    LogCapture log;
    // Gives the clip's name only when the source exists, is playing and has a clip. Otherwise the
    // result is empty, so a silent source fails the comparison instead of crashing the test.
    const auto playing = [](const engine::Handle<engine::SoundPlayer>& source) {
        return source && source->IsPlaying() && source->Clip() ? source->Clip()->name : std::string();
    };
    {
        GameRun first(data.Path());
        // The first line is already up, so three taps bring the fourth line and the fourth tap
        // moves on to the look panel.
        for (int i = 0; i < 4; ++i) first.Tap(); // to the look panel, then the last line after the music changed
        first.Step(60);
        ASSERT_TRUE(SubmitShownLookPanel([&] { first.Step(); }));
        EXPECT_EQ(first.Line(), "Well? Are you coming?");
        // 70 frames are a little over a second, time for the new track to take over before it is
        // checked.
        first.Step(70);
        auto* music = Quillon::MusicManager::Existing();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(playing(music->audioSourceMusic), "qy_tension");
        EXPECT_EQ(playing(music->audioSourceAmbiance), "qy_rain");
    }

    GameRun second(data.Path());
    second.Step(60);
    auto* music = Quillon::MusicManager::Existing();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(playing(music->audioSourceMusic), "qy_tension") << "the saved track, not the scene's own";
    EXPECT_EQ(playing(music->audioSourceAmbiance), "qy_rain");
    EXPECT_EQ(second.Line(), "Well? Are you coming?");
}

TEST(EpisodeResumeTest, ARunEndedOnTheTitleCardHasPaidOnceAndComesBackToTheCard) {
    TempFolder data;
    // A missing panel counts as no card, so the function can be called whatever the scene holds.
    const auto cardUp = [] {
        const auto* panel = Quillon::EpisodePanel::GetEpisodePanel();
        return panel && panel->GetObject().IsActive();
    };
    {
        GameRun first(data.Path(), "QY2");
        first.Step(30);
        ASSERT_TRUE(cardUp()) << "the card waits for a tap";
        // This run and the next both expect 1. A second spend on resuming would make the later
        // value differ.
        EXPECT_EQ(Player::Instance().Energy(), 1);
    } // ended without a pause: only what was saved is in the store

    GameRun second(data.Path(), "QY2");
    second.Step(30);
    EXPECT_EQ(Player::Instance().Energy(), 1) << "the spend was saved with the episode's start, so none again";
    EXPECT_TRUE(cardUp()) << "resumed at the card";
    EXPECT_EQ(second.Data().savedBlock, "Main");
}

} // namespace
