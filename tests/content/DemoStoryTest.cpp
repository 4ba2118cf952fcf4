// The demo story shipped in content/qy: both episode documents load through the content delivery
// with the flowchart, cast, scene and menus the story needs, and episode 2 branches on the fork
// episode 1 records. The episodes and the menu (content/menu) show the player's coins and energy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Service.h"
#include "engine/AssetStore.h"
#include "engine/ContentDelivery.h"
#include "engine/SceneDocument.h"
#include "engine/audio/SoundOutput.h"
#include "engine/frontend/ViewReader.h"
#include "engine/input/InputState.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLocalized.h"
#include "engine/ui/UiText.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "flowchart/SetVariable.h"
#include "flowchart/Variable.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "rewards/PlayerEnergyRefill.h"
#include "shell/overlay/PlayerUI.h"
#include "shell/overlay/UIOverlay.h"
#include "shell/startup/GameContent.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/assets/characters/ExtendedHero.h"
#include "story/assets/characters/ICharacterDrawer.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/Story.h"
#include "story/assets/prices/LoadingStoryDB.h"
#include "story/runtime/audio/MusicManager.h"
#include "story/runtime/audio/PlayAmbianceSound.h"
#include "story/runtime/audio/PlayMusic.h"
#include "story/runtime/audio/PlaySound.h"
#include "story/runtime/audio/StopAmbiance.h"
#include "story/runtime/choices/ChoiceMenu.h"
#include "story/runtime/choices/ChoiceMenuCommand.h"
#include "story/runtime/choices/CoinsPanel.h"
#include "story/runtime/choices/Menu.h"
#include "story/runtime/choices/MenuDialog.h"
#include "story/runtime/commands/DiscardEnergyCommand.h"
#include "story/runtime/episode/Episode.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/episode/SeriesEnd.h"
#include "story/runtime/forks/CheckChoiceCommand.h"
#include "story/runtime/forks/IfChoiceCommand.h"
#include "story/runtime/looks/NameChange.h"
#include "story/runtime/say/NotificationPanel.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/SpaceRect.h"
#include "story/runtime/say/WaitUntilMouseClick.h"
#include "story/runtime/views/BackgroungManager.h"
#include "story/runtime/views/SetBackground.h"
#include "story/scene/SceneMusicManager.h"
#include "story/scene/SwipeDetector.h"
#include "support/CurrentStory.h"
#include "support/EngineTest.h"
#include "support/LookPanel.h"
#include "support/TestGlobals.h"

using namespace Quillon;

namespace {

// The shipped content folder, two levels above the fixtures: these tests read the real episodes,
// so an edit to a story can fail them.
const std::filesystem::path kContent = std::filesystem::path(STORIES_FIXTURES) / ".." / ".." / "content";

// Plays the shipped scenes in the host of EngineTest. Time passes only as a test steps the host,
// so waits are counted in frames or seconds of steps and each loop has an upper bound. Most
// helpers search the whole host and expect a scene that Load has already brought in.
class DemoStoryTest : public EngineTest {
protected:
    DemoStoryTest() {
        RegisterGameContent();
        // The delivery is shared by the whole process, so each test points it at the content
        // folder again and attaches it to its own host.
        engine::ContentDelivery::Reset(kContent);
        content().Attach(host);
    }
    static engine::ContentDelivery& content() { return engine::ContentDelivery::Shared(); }

    // Steps the host until the scene is in, for at most 20 steps of 0.02 s, which is 0.4 s. The
    // ASSERT leaves only this helper, not the calling test, and it needs the void return type.
    void Load(const std::string& scene) {
        auto task = content().LoadScene(scene);
        for (int i = 0; i < 20 && !task.IsDone(); ++i) host.Step(0.02);
        ASSERT_TRUE(task.IsCompleted()) << scene << ": " << (task.IsFaulted() ? task.Error().message : "not done");
    }
    // Finds the chart by object name in the host, so a scene must be loaded, and a test that goes
    // through several scenes unloads one before it loads the next.
    Flowchart& Chart() { return *host.FindByName("Flowchart")->Get<Flowchart>(); }
    Block& BlockNamed(const std::string& name) {
        Block* block = Chart().FindBlock(name);
        EXPECT_NE(block, nullptr) << name;
        return *block;
    }
    // Keeps the order of the block's list, so index 0 of the result is the first such command the
    // player meets. The cast also accepts types derived from T.
    template <class T>
    std::vector<T*> CommandsOf(const std::string& blockName) {
        std::vector<T*> found;
        for (const auto& command : BlockNamed(blockName).CommandList())
            if (auto* c = dynamic_cast<T*>(command.Get())) found.push_back(c);
        return found;
    }
    // Looks at the very last command only; an empty block gives false.
    template <class T>
    bool EndsWith(const std::string& blockName) {
        const auto& list = BlockNamed(blockName).CommandList();
        return !list.empty() && dynamic_cast<T*>(list.back().Get()) != nullptr;
    }
    // The names come in the chart's own order, and the tests compare that order too.
    std::vector<std::string> BlockNames() {
        std::vector<std::string> names;
        for (Block* block : Chart().GetBlocks()) names.push_back(block->BlockName());
        return names;
    }
    // Whether the terminal reads `what` (a text or a picture's name) anywhere on screen; with a
    // screen name, only on that screen.
    bool Shows(const std::string& what, const std::string& screen = {}) {
        // The view is read anew on each call, so the answer holds for the current frame. Texts
        // must match whole: a label reading \"Love +2\" would not count as \"Love\".
        for (const auto& shown : engine::ViewReader::Read(host).screens)
            if (screen.empty() || shown.name == screen)
                for (const auto& element : shown.elements)
                    if (element.text == what || element.picture == what) return true;
        return false;
    }
    // Taps through an episode's lines (1.5 s each) until the outfit carousel is open; null when it
    // never opens.
    ChoiceMenu* TapToTheCarousel() {
        ChoiceMenu* carousel = nullptr;
        for (int line = 0; line < 14 && !(carousel && carousel->GetObject().IsActive()); ++line) {
            // The name asked on the way keeps the current one.
            if (auto* entry = NameChange::instans.Get(); entry && entry->AwaitsEntry()) entry->submitButton->Click();
            engine::InputState::QueueTap(100, 100);
            StepFrames(90);
            carousel = host.Find<ChoiceMenu>();
        }
        return carousel && carousel->GetObject().IsActive() ? carousel : nullptr;
    }
    std::vector<std::string> Cast() {
        std::vector<std::string> names;
        for (auto* character : host.FindAll<Character>()) names.push_back(character->nameText);
        return names;
    }
};

TEST_F(DemoStoryTest, TheCardReleasesBothEpisodes) {
    auto cover = content().LoadAsset<Cover>("stories/QY_Cover");
    // The asset arrives over several frames, so the host gets up to ten steps, 0.2 s, to finish
    // the load.
    for (int i = 0; i < 10 && !cover.IsDone(); ++i) host.Step(0.02);
    ASSERT_TRUE(cover.IsCompleted());
    EXPECT_EQ(cover.Result()->releasedEpisodeCount, 2);
    EXPECT_EQ(cover.Result()->episodeNames, (std::vector<std::string>{"QY_Episode_1", "QY_Episode_2"}));
}

TEST_F(DemoStoryTest, EpisodeOneEndsOnAPaidMenuWhoseOptionsRecordTheFork) {
    Load("QY1");
    // Both lists are compared whole and in order: a block or character that is added, renamed or
    // moved in the scene needs the same change here.
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"Opening", "Main", "Stay", "Follow", "Dressed"}));
    EXPECT_EQ(Cast(), (std::vector<std::string>{"Anna", "Mark"}));

    // The order matters: the free option comes first and becomes Option0 on screen, which is the
    // one the fork test clicks.
    const auto options = CommandsOf<Menu>("Dressed");
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0]->price, 0);
    EXPECT_GT(options[1]->price, 0) << "one option costs coins";
    ASSERT_TRUE(options[0]->targetBlock && options[1]->targetBlock) << "a target block is what records the fork";
    EXPECT_EQ(options[0]->targetBlock->BlockName(), "Stay");
    EXPECT_EQ(options[1]->targetBlock->BlockName(), "Follow");
    // Both branches must close the episode themselves, as no other block follows them to do it.
    for (const char* block : {"Stay", "Follow"}) {
        EXPECT_TRUE(EndsWith<SeriesEnd>(block)) << block;
        EXPECT_EQ(CommandsOf<SeriesEnd>(block).front()->endSeriesUI, "Prefabs/EndSeriesUI");
    }
}

TEST_F(DemoStoryTest, EpisodeTwoHasItsCardCastScenesMenusAndEnds) {
    Load("QY2");
    EXPECT_EQ(BlockNames(),
              (std::vector<std::string>{"Opening", "Main", "Followed", "Cafe", "Dinner", "Late", "Walk"}));
    EXPECT_EQ(Cast(), (std::vector<std::string>{"Anna", "Mark", "Lena"}));

    const auto& main = BlockNamed("Main").CommandList();
    // Guards the two reads by position below, the first command and the one after it.
    ASSERT_GE(main.size(), 2u);
    EXPECT_NE(dynamic_cast<DiscardEnergyCommand*>(main.front().Get()), nullptr) << "a fresh start spends energy first";
    auto* card = dynamic_cast<Episode*>(main.at(1).Get());
    ASSERT_NE(card, nullptr) << "the episode opens on its title card";
    // The card counts episodes from 1, while the fork check further down counts progress from 0.
    // Number 2 here and progress 0 there are therefore neighbouring episodes.
    EXPECT_EQ(card->EpisodeNumber, 2);
    EXPECT_NE(EpisodePanel::GetEpisodePanel(), nullptr) << "the card has a panel to show on";

    auto* backgrounds = host.Find<BackgroungManager>();
    ASSERT_NE(backgrounds, nullptr);
    ASSERT_EQ(backgrounds->Backgroung.size(), 3u);
    // Views are found by name, and a name without a view gives null. The SetBackground commands
    // below carry such names, so each must match one of these three.
    for (const char* name : {"Street", "Cafe", "Kitchen"}) EXPECT_NE(backgrounds->GetBack(name), nullptr) << name;
    for (const char* block : {"Main", "Cafe", "Dinner", "Walk"}) {
        const auto switches = CommandsOf<SetBackground>(block);
        ASSERT_EQ(switches.size(), 1u) << block;
        EXPECT_NE(backgrounds->GetBack(switches[0]->background), nullptr) << block;
        EXPECT_TRUE(switches[0]->targetView) << block;
    }

    // The two names belong to different episodes. \"Follow\" is the option's target block in
    // episode 1, recorded as the fork; \"Followed\" is the block of this episode that the check
    // leads to.
    const auto checks = CommandsOf<CheckChoiceCommand>("Main");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]->choice, "Follow");
    EXPECT_EQ(checks[0]->progress, 0) << "the fork of the first episode";
    EXPECT_EQ(checks[0]->BlockName, "Followed");
    const auto ifs = CommandsOf<IfChoiceCommand>("Cafe");
    ASSERT_EQ(ifs.size(), 1u);
    EXPECT_EQ(ifs[0]->choice, "Stay");

    const auto carousel = CommandsOf<ChoiceMenuCommand>("Cafe");
    ASSERT_EQ(carousel.size(), 1u);
    ASSERT_EQ(carousel[0]->choices.size(), 3u);
    // Other tests count on these positions and prices: the outfit at index 1 is the coat for 15
    // coins, which takes a balance of 40 down to 25.
    std::vector<int> prices;
    for (const auto& choice : carousel[0]->choices) prices.push_back(choice.Price());
    EXPECT_EQ(prices, (std::vector<int>{0, 15, 25}));
    EXPECT_EQ(carousel[0]->choices[2].affectedVariables.size(), 1u);

    const auto options = CommandsOf<Menu>("Dinner");
    ASSERT_EQ(options.size(), 2u);
    EXPECT_GT(options[1]->price, 0);
    for (const char* block : {"Late", "Walk"}) EXPECT_TRUE(EndsWith<SeriesEnd>(block)) << block;
}

TEST_F(DemoStoryTest, EpisodeTwoOpensOnItsTitleCardThenTheStreet) {
    // The language is chosen before the scene loads, so the card and the lines are already in
    // English when they are first shown.
    engine::Localization::LoadFolder(kContent / "localization");
    engine::Localization::SetLanguage("English");
    // A test that lets an episode play binds the current story before Load, because the chart
    // starts running on its own in the steps after the load.
    BindCurrentStory("QY_Cover", 0);
    Load("QY2");
    EpisodePanel* panel = EpisodePanel::GetEpisodePanel();
    ASSERT_NE(panel, nullptr);
    // The episode starts after the shared wardrobe's download.
    for (int i = 0; i < 60 && panel->nameEpisode->Text().empty(); ++i) host.Step(0.02);
    EXPECT_TRUE(panel->GetObject().IsActiveSelf()) << "the card is up";
    EXPECT_EQ(panel->nameEpisode->Text(), "The Rain");
    EXPECT_EQ(panel->episodeText->Text(), "The stranger comes back, and the town starts to talk.");

    // This helper takes seconds, unlike those in other tests of this file that take a number of
    // frames: advance(2) here is 100 steps.
    const auto advance = [this](double seconds) {
        for (double t = 0; t < seconds; t += 0.02) host.Step(0.02);
    };
    // The tap comes 4 s in, and 2 s later the card must be gone, the street set as background and
    // the whole first line written.
    advance(4);
    engine::InputState::QueueTap(100, 100);
    advance(2);
    EXPECT_FALSE(panel->GetObject().IsActiveSelf()) << "tapped away";
    auto* backgrounds = host.Find<BackgroungManager>();
    ASSERT_NE(backgrounds, nullptr);
    ASSERT_NE(backgrounds->CurrentBack.Get(), nullptr);
    EXPECT_EQ(backgrounds->CurrentBack->Name(), "Street");
    auto* dialog = host.Find<SayDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->storyText);
    EXPECT_EQ(dialog->storyText->Text(), "Rain drums on the awnings of the old street.");
}

TEST_F(DemoStoryTest, EpisodeOnesFreeOptionRecordsItsForkForEpisodeTwo) {
    BindCurrentStory("QY_Cover", 0);
    Load("QY1");
    // Counts steps of 0.02 s, so advance(30) lets 0.6 s pass.
    const auto advance = [this](int frames) {
        for (int i = 0; i < frames; ++i) host.Step(0.02);
    };
    advance(30);
    MenuDialog* menu = nullptr;
    // The dialog may be there before it has options, so the loop waits for a count above zero and
    // not just for the object. Ten taps are the limit.
    for (int line = 0; line < 10 && !(menu && menu->DisplayedOptionsCount() > 0); ++line) {
        engine::InputState::QueueTap(100, 100);
        advance(30);
        // A look panel may come up between the lines. It is submitted as a player would do it, and
        // the lambda lets frames pass for it meanwhile.
        SubmitShownLookPanel([&] { advance(1); });
        menu = host.Find<MenuDialog>();
    }
    ASSERT_NE(menu, nullptr) << "the episode's lines lead to its menu";
    ASSERT_EQ(menu->DisplayedOptionsCount(), 2);
    // Option0 is the first Menu command of the block, the free one that leads to \"Stay\", so the
    // click needs no coins.
    engine::Object* stay = menu->GetObject().FindDescendant("Options/Option0");
    ASSERT_NE(stay, nullptr);
    ASSERT_TRUE(stay->Get<engine::UiButton>()->Click());
    advance(5);

    auto& record = Player::GetOrCreatePurchasedItems("QY_Cover");
    // Progress is kept per save slot, and SelectedIndex says which slot is being played. The
    // choice must be recorded in that one.
    const auto& slot = record.Slots->at(static_cast<std::size_t>(record.SelectedIndex));
    ASSERT_TRUE(slot.Forks && !slot.Forks->empty());
    // The fork is stored under the name of the option's target block, not under the option's text.
    // Renaming the block \"Stay\" would break the check in episode 2.
    EXPECT_EQ(slot.Forks->front().forks, std::optional<std::vector<std::string>>(std::vector<std::string>{"Stay"}))
        << "the fork episode 2 tests";
    EXPECT_TRUE(BlockNamed("Stay").IsExecuting());
}

TEST_F(DemoStoryTest, EachEpisodeHasItsMusicAChangeOfItARainThatStopsAndSoundsAllFromItsCatalogue) {
    for (const char* scene : {"QY1", "QY2"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        const auto* catalogue = host.Find<StoryDB>();
        ASSERT_NE(catalogue, nullptr);
        const auto* sceneMusic = host.Find<SceneMusicManager>();
        ASSERT_NE(sceneMusic, nullptr);
        ASSERT_NE(sceneMusic->musicClip, nullptr);
        // Compares the pointers, not just the names. A save holds only a clip's name, as in
        // musicID and soundID, so looking that name up in the catalogue has to give back the very
        // clip the scene plays.
        EXPECT_EQ(catalogue->GetMusic(sceneMusic->musicClip->name), sceneMusic->musicClip);

        std::vector<std::string> changes, ambiences, sounds;
        int stops = 0;
        // Walks the commands of every block, also of branches a single playthrough would miss. A
        // null clip ends the test here, before its name is read.
        for (Block* block : Chart().GetBlocks())
            for (const auto& command : block->CommandList()) {
                if (auto* c = dynamic_cast<PlayMusic*>(command.Get())) {
                    ASSERT_NE(c->musicClip, nullptr);
                    EXPECT_EQ(catalogue->GetMusic(c->musicClip->name), c->musicClip);
                    changes.push_back(c->musicClip->name);
                } else if (auto* a = dynamic_cast<PlayAmbianceSound*>(command.Get())) {
                    ASSERT_NE(a->soundClip, nullptr);
                    EXPECT_EQ(catalogue->GetSound(a->soundClip->name), a->soundClip) << "found again on a resume";
                    ambiences.push_back(a->soundClip->name);
                } else if (auto* p = dynamic_cast<PlaySound*>(command.Get())) {
                    ASSERT_NE(p->soundClip, nullptr);
                    EXPECT_EQ(catalogue->GetSound(p->soundClip->name), p->soundClip);
                    sounds.push_back(p->soundClip->name);
                } else if (dynamic_cast<StopAmbiance*>(command.Get())) {
                    ++stops;
                }
            }
        EXPECT_FALSE(changes.empty());
        // Exactly one command in each episode starts an ambience, while the rain may be stopped in
        // more than one place.
        EXPECT_EQ(ambiences, std::vector<std::string>{"qy_rain"});
        EXPECT_GE(stops, 1);
        EXPECT_FALSE(sounds.empty());
        // The searches cover the whole host, so this scene has to be gone before the next one
        // loads, or its catalogue and chart could be found again.
        host.UnloadScene(scene);
        host.Step(0.02);
    }
}

TEST_F(DemoStoryTest, EpisodeOneOpensOnItsMusicInTheRainAndTheKnockComesBeforeItsLastLine) {
    BindCurrentStory("QY_Cover", 0);
    Load("QY1");
    const auto advance = [this](int frames) {
        for (int i = 0; i < frames; ++i) host.Step(0.02);
    };
    // Sixty steps are 1.2 s, enough for the opening commands to start both the rain and the theme.
    advance(60);
    auto* music = Quillon::MusicManager::Existing();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->audioSourceAmbiance->IsPlaying());
    EXPECT_EQ(music->audioSourceAmbiance->Clip()->name, "qy_rain");
    ASSERT_TRUE(music->audioSourceMusic->IsPlaying());
    EXPECT_EQ(music->audioSourceMusic->Clip()->name, "qy_theme");
    // The reference is kept, not a copy, so the check at the end of the test sees the music name
    // written later.
    auto& save = *Player::GetOrCreatePurchasedItems("QY_Cover").Story();
    EXPECT_EQ(save.soundID, "qy_rain");

    auto* dialog = host.Find<SayDialog>();
    ASSERT_NE(dialog, nullptr);
    // Taps until the last line shows, ten times at most. The assertion after the loop tells a line
    // that was reached from a loop that ran out.
    for (int line = 0; line < 10 && dialog->storyText->Text() != "Well? Are you coming?"; ++line) {
        engine::InputState::QueueTap(100, 100);
        advance(30);
        SubmitShownLookPanel([&] { advance(1); });
    }
    ASSERT_EQ(dialog->storyText->Text(), "Well? Are you coming?");
    // The log is read while the last line is on screen, so a knock found in it was played no later
    // than that line.
    const auto& heard = engine::SoundOutput::Log();
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const auto& s) { return s.clip == "knock"; }));
    // No tap is queued: within 1.2 s of the last line the music changes by itself from the theme
    // to qy_tension, and the save takes the new name.
    advance(60);
    EXPECT_EQ(music->audioSourceMusic->Clip()->name, "qy_tension");
    EXPECT_EQ(save.musicID, "qy_tension");
}

// What a player reads in an episode: its lines (keyed by their authored text), the speakers' names,
// the menu options, the title card, the outfit labels, the summary rows and the localized interface
// texts (the tap hint).
TEST_F(DemoStoryTest, EveryTextAPlayerReadsIsTranslatedInEveryLanguage) {
    ASSERT_TRUE(engine::Localization::LoadFolder(kContent / "localization"));
    // With a single language the loop below would say nothing about translation.
    ASSERT_GE(engine::Localization::Languages().size(), 2u);
    for (const char* scene : {"QY1", "QY2"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        // \"Coins\" is put in by hand; the other keys are gathered from the loaded scene, so a new
        // line or option is covered without a change here.
        std::vector<std::string> keys{"Coins"};
        // The argument true also takes in inactive objects. Dialogs, panels and menus are mostly
        // hidden right after the load, and their texts would be left out without it.
        for (auto* say : host.FindAll<Say>(true)) keys.push_back(say->LocalizationKey());
        for (auto* menu : host.FindAll<Menu>(true)) keys.push_back(menu->text);
        for (auto* character : host.FindAll<Character>(true)) keys.push_back(character->nameText);
        for (auto* localized : host.FindAll<engine::UiLocalized>(true))
            if (!localized->Key().empty()) keys.push_back(localized->Key());
        for (auto* card : host.FindAll<Episode>(true)) {
            keys.push_back(card->EpisodeName);
            keys.push_back(card->EpisodeText);
        }
        for (auto* carousel : host.FindAll<ChoiceMenuCommand>(true))
            for (const auto& choice : carousel->choices)
                if (choice.asset) keys.push_back(choice.asset->assetID);
        auto* catalogue = host.Find<StoryDB>(true);
        ASSERT_NE(catalogue, nullptr);
        // Only variables with an alias in the catalogue count as text a player reads. The others
        // are internal to the story and need no translation.
        for (const auto& variable : Chart().variables)
            if (variable && catalogue->GotAlias(variable->key)) keys.push_back(variable->key);
        // Were the searches to find nothing, the language loop would pass without checking much.
        // More than ten keys show that the scene was really read.
        EXPECT_GT(keys.size(), 10u);
        for (const auto& language : engine::Localization::Languages()) {
            // Has asks about the language in use, so each one is switched to before its keys are
            // checked.
            engine::Localization::UseLanguage(language);
            for (const auto& key : keys)
                EXPECT_TRUE(engine::Localization::Has(key)) << "\"" << key << "\" in " << language;
        }
    }
}

// The stat a line changes is announced on the shipped panel as the terminal reads it, and the
// announcement goes again.
TEST_F(DemoStoryTest, AChangedStatIsAnnouncedOnTheScreenAndGoesAgain) {
    engine::Localization::LoadFolder(kContent / "localization");
    engine::Localization::SetLanguage("English");
    BindCurrentStory("QY_Cover", 0);
    Load("QY1");
    // At 60 frames a second this is one second: the first line is up and the stat has not changed,
    // so the panel must not show it yet.
    StepFrames(60);
    EXPECT_FALSE(Shows("Love", "NotificationPanel"));
    engine::InputState::QueueTap(100, 100); // past the first line: "Love" + 2
    StepFrames(5);
    // The amount and the name are separate texts on the panel, and Shows matches whole texts, so
    // each has its own check.
    EXPECT_TRUE(Shows("+2", "NotificationPanel"));
    EXPECT_TRUE(Shows("Love", "NotificationPanel"));
    EXPECT_TRUE(Shows("heart", "NotificationPanel")) << "the stat's icon";
    // 240 frames are 4 s, which covers the time the announcement stays and its fade.
    StepFrames(4 * 60);
    EXPECT_FALSE(Shows("Love", "NotificationPanel")) << "faded out after its seconds";
}

// A line's speaker slides in on a dialog that was hidden: the dialog is up, empty, while the
// portrait moves from the holder to its place (the terminal reads the slide's mark), and the line
// is written once it is there.
TEST_F(DemoStoryTest, TheFirstSpeakerSlidesInOnTheDialogBeforeTheLineIsWritten) {
    BindCurrentStory("QY_Cover", 0);
    Load("QY1");
    // The dialog is still hidden at this point, so the search has to include inactive objects.
    auto* dialog = host.Find<SayDialog>(true);
    ASSERT_NE(dialog, nullptr);
    bool slid = false, markShown = false;
    // Goes one frame at a time because the slide is short and a larger step could jump over it.
    // The loop ends with the first written text, so what it sees of the slide comes before or with
    // the line.
    for (int i = 0; i < 90 && dialog->storyText->Text().empty(); ++i) {
        StepFrames(1);
        // The portrait is fetched again in each frame, since the dialog may get it only after some
        // frames. Frames before both are visible are skipped.
        const auto* portrait = dialog->dialogElements.Get();
        if (!portrait || !dialog->GetObject().IsActive() || !portrait->GetObject().IsActive()) continue;
        const float y = portrait->GetObject().Get<engine::UiRect>()->anchoredPosition.y;
        // Strictly between the two heights: a portrait that jumped from the holder straight to its
        // place would never count. Once true, the flag stays true for the rest of the loop.
        slid = slid || (y > dialog->holder->anchoredPosition.y && y < portrait->AnchoredPos().y);
        markShown = markShown || Shows("portrait_slide", "SayDialog");
    }
    EXPECT_TRUE(slid) << "seen between the holder and its place";
    EXPECT_TRUE(markShown);
    EXPECT_EQ(dialog->storyText->Text(), "Morning, sleepyhead.");
    // Two more frames let the movement finish, after which the portrait is expected at exactly its
    // own position.
    StepFrames(2);
    EXPECT_EQ(dialog->dialogElements->GetObject().Get<engine::UiRect>()->anchoredPosition,
              dialog->dialogElements->AnchoredPos());
    EXPECT_FALSE(Shows("portrait_slide")) << "at rest";
}

// Ten seconds without a touch on a line bring up the hint; the next tap takes it away. A line
// followed by options shrinks the box to make room for them.
TEST_F(DemoStoryTest, AnIdleLineShowsTheTapHintAndALineBeforeOptionsShrinksItsBox) {
    engine::Localization::LoadFolder(kContent / "localization");
    engine::Localization::SetLanguage("English");
    BindCurrentStory("QY_Cover", 0);
    Load("QY1");
    // 540 frames are 9 s and the next 120 make 11 s, so the ten-second mark falls between the two
    // checks with a second to spare on either side.
    StepFrames(9 * 60);
    EXPECT_FALSE(Shows("Tap to continue"));
    StepFrames(2 * 60);
    EXPECT_TRUE(Shows("Tap to continue"));
    engine::InputState::QueueTap(100, 100);
    StepFrames(3);
    EXPECT_FALSE(Shows("Tap to continue"));

    auto* dialog = host.Find<SayDialog>(true);
    auto* space = dialog->GetObject().FindInChildren<SpaceRect>(true);
    ASSERT_NE(space, nullptr);
    auto* box = space->GetObject().Get<engine::UiRect>();
    // The full height is taken now, before a line with options can shrink the box, so the end of
    // the test has something to compare with.
    const float full = box->size.y;
    for (int line = 0; line < 6 && dialog->storyText->Text() != "Well? Are you coming?"; ++line) {
        engine::InputState::QueueTap(100, 100);
        StepFrames(30);
        // The call tells whether a panel was submitted. If so, frames pass one by one, 120 at
        // most, and stop as soon as the line appears. Stepping 30 at once could run past the short
        // resize that the next loop looks for.
        if (SubmitShownLookPanel([&] { StepFrames(1); }, 0))
            for (int frame = 0; frame < 120 && dialog->storyText->Text() != "Well? Are you coming?"; ++frame)
                StepFrames(1);
    }
    ASSERT_EQ(dialog->storyText->Text(), "Well? Are you coming?") << "the line the menu follows";
    // The mark is on screen only while the box is moving, so every frame is looked at until it
    // shows up.
    bool resizing = false;
    for (int frame = 0; frame < 30 && !resizing; ++frame) {
        StepFrames(1);
        resizing = Shows("box_resize", "SayDialog");
    }
    EXPECT_TRUE(resizing) << "the box on its way down";
    // After 40 more frames the box must have landed exactly on its smallest height, and that
    // height must be below the full one.
    StepFrames(40);
    EXPECT_EQ(box->size.y, space->_minSpaceY);
    EXPECT_LT(space->_minSpaceY, full);
    EXPECT_FALSE(Shows("box_resize"));
}

// The outfit carousel previews the hero whole, body included; the outfit bought there is what she
// wears on her next line.
TEST_F(DemoStoryTest, TheCarouselShowsTheHeroWholeAndTheBoughtOutfitIsWhatSheWearsNext) {
    BindCurrentStory("QY_Cover", 0);
    // 40 coins cover the coat at 15. The balance is set before the episode loads.
    Player::Instance().SetCoinsSilent(40);
    Load("QY2");
    EpisodePanel* card = EpisodePanel::GetEpisodePanel();
    // Waits until the card has its text, then gives it 4 s. The first tap of the helper that
    // follows may be spent on closing the card.
    for (int i = 0; i < 60 && card->nameEpisode->Text().empty(); ++i) host.Step(0.02);
    StepFrames(4 * 60);
    ChoiceMenu* carousel = TapToTheCarousel();
    ASSERT_NE(carousel, nullptr) << "the lines lead to the outfit carousel";
    ASSERT_TRUE(carousel->characterImages);
    ASSERT_NE(carousel->characterImages->sprite, nullptr) << "the hero's body";
    EXPECT_EQ(carousel->characterImages->sprite->name, "body_base");
    // The carousel opens on index 0, and one step on is index 1.
    carousel->NextChoice(); // the coat
    ASSERT_TRUE(carousel->submitButton->Click());
    // Gives the purchase and the closing of the carousel 4 s before the taps go on to the hero's
    // next line.
    StepFrames(4 * 60);

    auto* dialog = host.Find<SayDialog>(true);
    for (int line = 0; line < 4 && dialog->storyText->Text() != "So? How do I look?"; ++line) {
        engine::InputState::QueueTap(100, 100);
        StepFrames(90);
    }
    ASSERT_EQ(dialog->storyText->Text(), "So? How do I look?");
    // The outfit is read from the portrait in the dialog, not from the carousel, which shows that
    // the purchase reached the hero's look in the story.
    ASSERT_NE(dialog->dialogElements->ClothImage()->sprite, nullptr);
    EXPECT_EQ(dialog->dialogElements->ClothImage()->sprite->name, "coat");
    EXPECT_TRUE(Shows("coat", "SayDialog"));
}

// What each command of a shipped scene needs of its scene, so that no command meets a missing piece
// in play (logged and passed over, or never seen): a line its dialog, with the portrait's entrance
// parts for a speaker and room for a menu that follows; an announced variable the notification
// panel; the carousel its swipes and the cloud's prices; every waiting line the idle tap hint.
TEST_F(DemoStoryTest, EveryCommandFindsWhatItNeedsInItsScene) {
    using Need = std::function<std::string(const Command&)>; // what is missing, empty when nothing
    // Only a variable with an alias in the catalogue is announced, so one without needs no panel
    // and the answer is empty. A panel without its stat notification counts as missing too.
    const auto needPanel = [this](const std::string& key) -> std::string {
        auto* catalogue = host.Find<StoryDB>(true);
        if (!catalogue || !catalogue->GetVariableAlias(key)) return {};
        auto* panel = host.Find<NotificationPanel>(true);
        if (!panel) return "a notification panel for \"" + key + "\"";
        if (!panel->statNotification) return "the panel's stat notification for \"" + key + "\"";
        return {};
    };
    // Picks the dialog a line is shown in: the speaker's own comes first, then the one set on the
    // line, then whatever dialog the scene has.
    const auto dialogOf = [this](const Say& say) -> SayDialog* {
        if (const Character* speaker = say.character.Get(); speaker && speaker->setSayDialog)
            return speaker->setSayDialog.Get();
        return say.extras->setSayDialog ? say.extras->setSayDialog.Get() : host.Find<SayDialog>(true);
    };
    // The keys are command type names, and each check casts its command to the type the key names.
    // A key must therefore stand for exactly that type, as the cast itself checks nothing.
    const std::map<std::string, Need> needs{
        {"Say",
         [&](const Command& command) -> std::string {
             const auto& say = static_cast<const Say&>(command);
             // The checks run in order and the first missing piece is returned, so a line that
             // lacks two things reports the second only once the first is there.
             if (!host.Find<WaitUntilMouseClick>(true)) return "the idle tap hint";
             SayDialog* dialog = dialogOf(say);
             if (!dialog) return "a say dialog";
             const auto& list = say.ParentBlock()->CommandList();
             const auto at = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &say; });
             // Only a menu directly after the line needs the spacing element. The test for a
             // following command comes first, so the last line of a block never reads past the
             // list.
             if (at != list.end() && at + 1 != list.end() && (at + 1)->Get()->CommandTypeName() == "Menu" &&
                 !dialog->GetObject().FindInChildren<SpaceRect>(true))
                 return "a spacing element in its dialog for the menu after it";
             const Character* speaker = say.character.Get();
             // A line without a speaker has no portrait, so the entrance parts are not asked for.
             if (!speaker) return {};
             if (!const_cast<Character*>(speaker)->CharacterDrawer()) return "a drawer for " + speaker->nameText;
             const auto* portrait = dialog->dialogElements.Get();
             if (!portrait || !dialog->characterImage || !dialog->holder) return "the portrait's entrance parts";
             // With the holder on the portrait's own place the slide would cover no distance, and
             // the entrance could not be seen.
             if (dialog->holder->anchoredPosition == portrait->AnchoredPos())
                 return "a holder away from the portrait's place to slide in from";
             return {};
         }},
        {"SetVariable",
         [&](const Command& command) {
             const auto& set = static_cast<const SetVariable&>(command);
             const Variable* target = set.anyVar.variable.Get();
             return target ? needPanel(target->key) : std::string("a variable");
         }},
        {"ChoiceMenuCommand",
         [&](const Command& command) -> std::string {
             if (!host.Find<SwipeDetector>(true)) return "swipes to page with";
             if (!host.Find<LoadingStoryDB>(true)) return "the price loader";
             // Each outfit may change several variables, and every change is announced like that
             // of a SetVariable command, so the same panel check is used. The first gap found is
             // returned.
             for (const auto& choice : static_cast<const ChoiceMenuCommand&>(command).choices)
                 for (const auto& effect : choice.affectedVariables)
                     if (effect.variableasset)
                         if (auto missing = needPanel(effect.variableasset->assetID); !missing.empty()) return missing;
             return {};
         }},
        {"SetBackground",
         [&](const Command& command) -> std::string {
             auto* backgrounds = host.Find<BackgroungManager>(true);
             const auto& name = static_cast<const SetBackground&>(command).background;
             return backgrounds && backgrounds->GetBack(name) ? std::string() : "the background " + name;
         }},
        {"Episode",
         [&](const Command&) { return host.Find<EpisodePanel>(true) ? std::string() : "a title card panel"; }},
        {"NotificationCommand",
         [&](const Command&) {
             auto* panel = host.Find<NotificationPanel>(true);
             return panel && panel->infoNotification ? std::string() : "a notification panel with its note";
         }},
    };
    for (const char* scene : {"QY1", "QY2"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        for (Block* block : Chart().GetBlocks())
            for (const auto& handle : block->CommandList()) {
                const Command* command = handle.Get();
                ASSERT_NE(command, nullptr) << block->BlockName();
                const auto need = needs.find(command->CommandTypeName());
                // Command types without an entry in the table are passed over; a new type is
                // checked only once it gets its own entry.
                if (need == needs.end()) continue;
                const std::string missing = need->second(*command);
                // The message gives the block, the type and the item id, which is enough to find
                // the command in the scene document.
                EXPECT_TRUE(missing.empty()) << block->BlockName() << ": " << command->CommandTypeName() << " (item "
                                             << command->itemId << ") needs " << missing;
            }
        host.UnloadScene(scene);
        host.Step(0.02);
    }
}

TEST_F(DemoStoryTest, EpisodeDocumentsWriteBackUnchanged) {
    for (const char* scene : {"QY1", "QY2"}) {
        // The file is read into a document before the scene is loaded and later compared as a
        // document, against what the writer makes of the live objects.
        const auto original = engine::SceneDocument::ReadFile(*content().FileOf(scene));
        Load(scene);
        // Written straight after the load with no further steps, so the comparison is about
        // reading and writing and not about what the episode changes as it plays.
        const auto written = engine::SceneDocument().Write(*host.FindScene(scene));
        EXPECT_EQ(written, original) << scene;
        host.UnloadScene(scene);
        host.Step(0.02);
    }
}

// The counters on show: the overlay's in an episode, the top bar's in the menu.
TEST_F(DemoStoryTest, EpisodesAndTheMenuShowTheRecordsCoinsAndEnergyWithTheCountdownAtNone) {
    const common::DateTime now(2024, 5, 1, 12, 0, 0, common::DateTimeKind::Utc);
    for (const char* scene : {"menuNew", "QY1", "QY2"}) {
        SCOPED_TRACE(scene);
        // With the clock fixed, the steps below do not move the countdown, and its text can be
        // compared to the second. Clock, coins and energy are set again for each scene, because
        // the end of each round changes the energy.
        SetFixedClock(now, 0);
        Player::Instance().SetCoinsSilent(37);
        Player::PlayerData().energy = 0;
        // The last refill lies 30 minutes back and the countdown expected below is 01:30:00, so a
        // point takes two hours to return.
        Player::PlayerData().LastEnergyRefill = now.AddMinutes(-30);
        BindCurrentStory("QY_Cover", 0);
        Load(scene);
        host.Step(0.02);

        PlayerUI* counters = host.Find<PlayerUI>();
        ASSERT_NE(counters, nullptr);
        // The menu shows the same counters in its top bar, so the overlay and the list menu's
        // coins panel are asked for in the episodes only.
        if (std::string(scene) != "menuNew") {
            ASSERT_NE(UIOverlay::instance.Get(), nullptr) << "the overlay is part of the episode";
            EXPECT_EQ(counters->GetObject().FindInParents<UIOverlay>(), UIOverlay::instance.Get());
            EXPECT_NE(CoinsPanel::instance.Get(), nullptr) << "the list menu's coins panel";
        }
        EXPECT_NE(host.Find<PlayerEnergyRefill>(), nullptr) << "energy comes back while it shows";
        EXPECT_EQ(counters->CurrentCoinsText->Text(), "37");
        // At zero the energy number gives way to the countdown; the two are never expected on
        // screen together.
        EXPECT_FALSE(counters->CurrentEnergyText->GetObject().IsActive());
        ASSERT_TRUE(counters->EnergyRefillText->GetObject().IsActive());
        EXPECT_EQ(counters->EnergyRefillText->Text(), "01:30:00");

        // No step follows this call: the counters have to react to the change itself, not to the
        // next frame.
        Player::Instance().SetEnergy(1);
        EXPECT_TRUE(counters->CurrentEnergyText->GetObject().IsActive());
        EXPECT_EQ(counters->CurrentEnergyText->Text(), "1");
        EXPECT_FALSE(counters->EnergyRefillText->GetObject().IsActive());
        host.UnloadScene(scene);
        host.Step(0.02);
    }
}

// The terminal numbers usable controls in drawing order: the options of a list menu must come
// before the overlay's buttons, and a paid one brings the coins panel.
TEST_F(DemoStoryTest, EpisodeOnesMenuOptionsAreNumberedBeforeTheOverlaysButtons) {
    BindCurrentStory("QY_Cover", 0);
    Load("QY1");
    MenuDialog* menu = nullptr;
    // Waits for both options, not just the first, so the numbering below is read from the complete
    // menu.
    for (int line = 0; line < 10 && !(menu && menu->DisplayedOptionsCount() == 2); ++line) {
        engine::InputState::QueueTap(100, 100);
        for (int i = 0; i < 30; ++i) host.Step(0.02);
        SubmitShownLookPanel([&] { host.Step(0.02); });
        menu = host.Find<MenuDialog>();
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->DisplayedOptionsCount(), 2);
    ASSERT_TRUE(UIOverlay::instance && UIOverlay::instance->content->IsActive()) << "a list menu leaves the overlay up";

    const engine::View view = engine::ViewReader::Read(host);
    std::vector<std::string> numbered;
    // The controls are numbered from 1 to ChoiceCount inclusive, as the player types them.
    for (int n = 1; n <= view.ChoiceCount(); ++n) numbered.push_back(view.Choice(n)->name);
    EXPECT_EQ(numbered, (std::vector<std::string>{"Option0", "Option1", "HomeButton", "MenuButton", "WardrobeButton",
                                                  "GlossaryButton", "ShopButton", "CoinButton", "EnergyButton"}));
    ASSERT_TRUE(CoinsPanel::instance && CoinsPanel::instance->Child->IsActive());
    // The test sets no coins, so 50 is the balance a player starts with here.
    EXPECT_EQ(CoinsPanel::instance->Child->FindChild("CoinsText")->Get<engine::UiText>()->Text(), "50");
}

TEST_F(DemoStoryTest, EpisodeTwosOverlayStepsAsideForTheTitleCardAndTheCarousel) {
    BindCurrentStory("QY_Cover", 0);
    Player::Instance().SetCoinsSilent(40);
    Load("QY2");
    const auto advance = [this](double seconds) {
        for (double t = 0; t < seconds; t += 0.02) host.Step(0.02);
    };
    // Looks the overlay up at every call, so it can be asked before the episode has created it and
    // simply answers false.
    const auto overlayShows = [] { return UIOverlay::instance && UIOverlay::instance->content->IsActive(); };
    EpisodePanel* card = EpisodePanel::GetEpisodePanel();
    for (int i = 0; i < 60 && card->nameEpisode->Text().empty(); ++i) host.Step(0.02);
    ASSERT_TRUE(card->GetObject().IsActiveSelf()) << "the card is up";
    EXPECT_FALSE(overlayShows()) << "hidden while the card is up";
    // The card stays up for these 4 s, and the tap after them closes it.
    advance(4);
    engine::InputState::QueueTap(100, 100);
    advance(2);
    EXPECT_TRUE(overlayShows()) << "back once the card is gone";

    ChoiceMenu* carousel = TapToTheCarousel();
    ASSERT_NE(carousel, nullptr) << "the lines lead to the outfit carousel";
    EXPECT_FALSE(overlayShows()) << "hidden while the carousel is open";
    EXPECT_EQ(engine::ViewReader::Read(host).Choice(1)->name, "Submit") << "nothing of the overlay is numbered";

    engine::InputState::QueueDrag({300, 300}, {260, 300}, 1); // swiped left: back round to the gown
    advance(0.1);
    // The three outfits are numbered 0 to 2. The swipe goes back from 0 and wraps round to 2; the
    // two steps on that follow give 0 and then 1.
    EXPECT_EQ(carousel->CurrentChoiceID(), 2) << "the scene's swipes page the carousel";
    carousel->NextChoice();
    carousel->NextChoice(); // the coat, 15 coins
    ASSERT_TRUE(carousel->submitButton->Click());
    // The overlay returns only when the carousel has closed, so the test waits 4 s before it looks
    // at either.
    advance(4);
    EXPECT_FALSE(carousel->GetObject().IsActive());
    EXPECT_TRUE(overlayShows()) << "back once the carousel has closed";
    // Searches inside the overlay's content, so the counter read is the one the player sees in the
    // episode: 40 coins less 15 leave 25.
    PlayerUI* counters = UIOverlay::instance->content->FindInChildren<PlayerUI>();
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->CurrentCoinsText->Text(), "25") << "the paid option's price came off the counter";
}

// The menu lets an episode without a saved point start only with energy; the episode spends it. A
// player who comes back to a saved point, even the episode's very first one, spends nothing.
TEST_F(DemoStoryTest, AFreshStartSpendsOneEnergyPointAndAResumeNone) {
    for (const char* scene : {"QY1", "QY2"}) {
        SCOPED_TRACE(scene);
        BindCurrentStory("QY_Cover", 0);
        // Two points tell the cases apart: one spending leaves 1, and a second one on the resume
        // would leave 0.
        Player::Instance().SetEnergy(2);
        Load(scene);
        // 30 steps are 0.6 s, enough for the opening to pass the spending command and reach its
        // first save point.
        for (int i = 0; i < 30; ++i) host.Step(0.02);
        EXPECT_EQ(Player::Instance().Energy(), 1) << "started from the beginning";
        StoryData* data = Story::GetStoryData();
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->savedBlock, std::optional<std::string>("Main")) << "the first line or the title card saves";
        // The saved number is an item id and not a position in the list, so it is turned into an
        // index before it is compared with 0, the place of the spending command.
        const int firstSavePoint = data->savedCommand;
        EXPECT_GT(BlockNamed("Main").FindCommandIndexByItemId(firstSavePoint), 0) << "after the spending command";
        host.UnloadScene(scene);
        host.Step(0.02);

        // The same episode is loaded again with the player's record untouched, so it goes on from
        // the saved point instead of the top of the block.
        Load(scene);
        for (int i = 0; i < 30; ++i) host.Step(0.02);
        EXPECT_EQ(Player::Instance().Energy(), 1) << "resumed at the first save point";
        Command* showing = BlockNamed("Main").ActiveCommand();
        ASSERT_NE(showing, nullptr);
        // The resumed block stands on the saved command itself, so the player sees that line or
        // card again and nothing before it has been run a second time.
        EXPECT_EQ(showing->itemId, firstSavePoint);
        host.UnloadScene(scene);
        host.Step(0.02);
    }
}

// What the first episode's slot recorded, and the block that goes on past episode 2's fork check.
struct ForkCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    // Empty stands for an episode that was played without recording any fork.
    std::vector<std::string> firstEpisodeForks;
    // The block expected to be running after the check, either \"Followed\" or \"Main\".
    const char* runs;
    // GoogleTest finds this by argument lookup and prints the case by its name instead of its raw
    // bytes.
    friend void PrintTo(const ForkCase& c, std::ostream* os) { *os << c.name; }
};

class DemoStoryForkTest : public DemoStoryTest, public testing::WithParamInterface<ForkCase> {};

TEST_P(DemoStoryForkTest, EpisodeTwoBranchesOnTheForkOfEpisodeOne) {
    const ForkCase& c = GetParam();
    BindCurrentStory("QY_Cover", 0);
    // Writes the outcome of episode 1 straight into the slot instead of playing it. Progress 1
    // makes the second episode the current one, and the single entry in Forks belongs to progress
    // 0, the one the check asks about.
    auto& record = Player::GetOrCreatePurchasedItems("QY_Cover");
    auto& slot = record.Slots->at(static_cast<std::size_t>(record.SelectedIndex));
    slot.Progress = 1;
    ::Forks first;
    first.forks = c.firstEpisodeForks;
    slot.Forks = std::vector<::Forks>{first};

    Load("QY2");
    Chart().StopAllBlocks(); // the episode opens on its title card; run the check on its own
    Block& main = BlockNamed("Main");
    const auto& list = main.CommandList();
    // The check is found by type and not by a fixed position, so commands may be added before it
    // in the block.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [](const auto& h) { return dynamic_cast<CheckChoiceCommand*>(h.Get()); });
    ASSERT_NE(at, list.end());
    // Starts the block at the check itself, which leaves out the energy spending and the title
    // card before it.
    ASSERT_TRUE(Chart().ExecuteBlock(&main, static_cast<int>(at - list.begin())));
    for (int i = 0; i < 3; ++i) host.Step(0.02);
    // Both blocks are checked in every case. With \"Follow\" recorded, Followed must be running
    // and Main must have stopped; otherwise Main goes on and Followed stays idle.
    EXPECT_EQ(BlockNamed("Followed").IsExecuting(), std::string(c.runs) == "Followed");
    EXPECT_EQ(main.IsExecuting(), std::string(c.runs) == "Main");
}

// A different fork and no fork at all both continue in Main, so only a recorded \"Follow\" leads
// away from it.
INSTANTIATE_TEST_SUITE_P(Forks, DemoStoryForkTest,
                         testing::Values(ForkCase{"Followed", {"Follow"}, "Followed"},
                                         ForkCase{"Stayed", {"Stay"}, "Main"}, ForkCase{"NothingRecorded", {}, "Main"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
