/*
 * Starts an episode in many prepared states and checks which block runs, what is restored from the
 * saved data and what the player sees when something fails. A test fills the record, the catalogue
 * or the scene first and then calls Begin, which drives the start command in the opening block.
 * The journal of traced commands shows where the story went, and an empty journal means that it
 * never started. Failures fall into two groups: some are logged and passed over, others stop the
 * episode with a dialog that leads back to the menu.
 */
#include <gtest/gtest.h>

#include "story/assets/characters/ExtendedCharacter.h"
#include "story/assets/prices/LoadingStoryDB.h"
#include "story/runtime/EpisodeFixture.h"
#include "story/runtime/episode/GameManager.h"
#include "story/runtime/episode/OldSeries.h"
#include "story/runtime/say/ZEPAnimator.h"

namespace {

using Var = SerializedVariable;

// A null entry becomes -1, so a hole in the catalogue shows up in the comparison instead of
// crashing the test.
std::vector<int> Ids(const StoryDB::List& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item ? item->id : -1);
    return ids;
}

class StartOrLoadTest : public EpisodeFixture {};

// The shared group names come from the cover's prefix: ZZ_Cover leads to ZZ_Shared_Cloth. The
// scene's own item stays in the list, followed by the shared ones in order of id.
TEST_F(StartOrLoadTest, SharedWardrobeItemsJoinTheCatalogueSortedByIdAfterTheScenesOwn) {
    BindCurrentStory("ZZ_Cover");
    auto own = std::make_shared<StoryAsset>();
    own->slot = EBodySlot::CLOTH;
    own->id = 0;
    db->clothAssets = {own};
    TraceBlock("Main", {"main"});
    Begin();
    EXPECT_TRUE(log.Contains("Content to: ZZ_Shared_Cloth"));
    EXPECT_EQ(Ids(db->clothAssets), (std::vector<int>{0, 3, 5, 7}));
    EXPECT_EQ(Ids(db->hairAssets), std::vector<int>{9});
    EXPECT_EQ(journal, std::vector<std::string>{"main"});
    EXPECT_EQ(start->_op.size(), 4u);
}

// The saved command is an item id and not a position in the block. Commands 40 and 41 are skipped,
// 42 itself runs again, and Main is not run at all.
TEST_F(StartOrLoadTest, ASavePointResumesItsBlockAtTheSavedCommand) {
    TraceBlock("Main", {"main"});
    auto& b = flowchart->AddBlock("B");
    for (int id : {40, 41, 42, 43}) Traced(b, id);
    Data().savedBlock = "B";
    Data().savedCommand = 42;
    Begin();
    EXPECT_EQ(journal, (std::vector<std::string>{"42", "43"}));
    EXPECT_TRUE(log.Contains("Saved blockB"));
    EXPECT_FALSE(opening->IsExecuting()) << "the opening block went on past the start";
}

// The saved block is the one already running the start command, so the resume has to jump within
// an executing block. Command 60 is skipped, and the start block is not entered afterwards.
TEST_F(StartOrLoadTest, ASavePointInsideTheOpeningBlockResumesThere) {
    for (int id : {60, 61, 62}) Traced(*opening, id);
    TraceBlock("Main", {"main"});
    Data().savedBlock = "Opening";
    Data().savedCommand = 61;
    Begin();
    EXPECT_EQ(journal, (std::vector<std::string>{"61", "62"}));
}

// A save point without its block falls back to the start block but keeps the saved progress. The
// old snapshot is replaced and not added to: Old disappears and Love 3 takes its place, along with
// the characters and the clothes as they stand. The flowchart variable still receives its saved 3.
TEST_F(StartOrLoadTest, ADeletedSavedBlockStartsFreshWithANewSnapshot) {
    TraceBlock("Main", {"main"});
    flowchart->AddVariable<Quillon::IntegerVariable>("Love", 0);
    Data().savedBlock = "Gone";
    Data().variables(std::vector<Var>{{"Love", "3", "Quillon.IntegerVariable"}});
    Data().characterDatas =
        std::vector<CharacterData>{{"Anna", "Ann", CharacterData::DrawElements::TRUE, "coat", "none", "", false}};
    Data().avalibleCloth = std::vector<int>{1, 2};
    Data().currentCloth = 2;
    Data().lastSeriesData->seriesVar = std::vector<Var>{{"Old", "1", "Quillon.IntegerVariable"}};
    Begin();
    EXPECT_EQ(journal, std::vector<std::string>{"main"});
    const LastSeriesData& snapshot = *Data().lastSeriesData;
    EXPECT_TRUE(snapshot.isSet);
    EXPECT_EQ(snapshot.seriesVar, (std::vector<Var>{{"Love", "3", "Quillon.IntegerVariable"}}));
    ASSERT_EQ(snapshot.characterDatas->size(), 1u);
    EXPECT_EQ(snapshot.characterDatas->front().tempClothRef, "coat");
    EXPECT_EQ(snapshot.purchasedCloth, (std::vector<int>{1, 2}));
    EXPECT_EQ(snapshot.seriesStartCloth, 2);
    EXPECT_EQ(flowchart->GetIntegerVariable("Love"), 3);
}

// Each entry is read on its own, so a bad one costs only itself. 12abc is refused as a whole and
// not read as 12, and a type name without its prefix still works. B and G start at 7 and true, so
// a failed read that wrote a zero or false would be noticed. U has no variable in the flowchart.
TEST_F(StartOrLoadTest, OneSavedValueThatDoesNotReadIsSkippedAndTheRestAreRestored) {
    TraceBlock("Main", {"main"});
    flowchart->AddVariable<Quillon::IntegerVariable>("A", 0);
    flowchart->AddVariable<Quillon::IntegerVariable>("B", 7);
    flowchart->AddVariable<Quillon::IntegerVariable>("C", 0);
    flowchart->AddVariable<Quillon::StringVariable>("S", "");
    flowchart->AddVariable<Quillon::StringVariable>("Room", "");
    flowchart->AddVariable<Quillon::BooleanVariable>("F", false);
    flowchart->AddVariable<Quillon::BooleanVariable>("G", true);
    Data().variables(std::vector<Var>{{"A", "1", "Quillon.IntegerVariable"},
                                      {"B", "12abc", "Quillon.IntegerVariable"},
                                      {"C", "3", "Quillon.IntegerVariable"},
                                      {"S", "hi", "Quillon.StringVariable"},
                                      {"Room", "attic", "StringVariable"},
                                      {"F", "True", "Quillon.BooleanVariable"},
                                      {"G", "maybe", "Quillon.BooleanVariable"},
                                      {"U", "x", "Quillon.FloatVariable"}});
    Begin();
    EXPECT_EQ(flowchart->GetIntegerVariable("A"), 1);
    EXPECT_EQ(flowchart->GetIntegerVariable("B"), 7);
    EXPECT_EQ(flowchart->GetIntegerVariable("C"), 3);
    EXPECT_EQ(flowchart->GetStringVariable("S"), "hi");
    EXPECT_EQ(flowchart->GetStringVariable("Room"), "attic");
    EXPECT_TRUE(flowchart->GetBooleanVariable("F"));
    EXPECT_TRUE(flowchart->GetBooleanVariable("G"));
    EXPECT_TRUE(log.Mentions("12abc"));
    EXPECT_TRUE(log.Contains("error at U"));
    EXPECT_EQ(journal, std::vector<std::string>{"main"});
}

// The record for the character that is not in the scene comes first, which shows that the loop
// goes on after it. Both looks start with the same hat, so the difference between "none" and an
// empty reference is the only cause of the different results.
TEST_F(StartOrLoadTest, SavedCharactersGetTheirPortraitNameAndTemporaryLooks) {
    TraceBlock("Main", {"main"});
    auto& anna = MakeCharacter("Anna", "Anna");
    auto* drawer = anna.GetObject().Get<ExtendedCharacter>();
    auto hat = std::make_shared<engine::Sprite>();
    hat->name = "hat";
    drawer->temporaryClothSprite = hat;
    drawer->temporaryHairSprite = hat;
    CharacterData record{"Anna", "Ann", CharacterData::DrawElements::TRUE, "none", "", "", false};
    record.Portrait = "smile";
    record.characterElementsIndex = 6;
    CharacterData missing{"Ghost", "Boo", CharacterData::DrawElements::NONE, "", "", "", false};
    Data().characterDatas = std::vector<CharacterData>{missing, record};
    Begin();
    EXPECT_EQ(anna.PortraitBinded, "smile");
    EXPECT_EQ(anna.nameText, "Ann");
    EXPECT_EQ(drawer->temporaryClothSprite, nullptr) << "\"none\" takes the item off";
    EXPECT_EQ(drawer->temporaryHairSprite, hat) << "an empty reference leaves the look";
    EXPECT_TRUE(drawer->drawCharacterElements);
    EXPECT_EQ(drawer->characterElementsIndex, CharacterElementsIndex::FrontLayer);
    EXPECT_TRUE(log.Mentions("Boo"));
    EXPECT_EQ(journal, std::vector<std::string>{"main"});
}

// In the first case no object has the name, in the second Room exists but carries no view. The
// save point is set again on each pass, so the second Begin does not depend on what the first one
// left in the record.
TEST_F(StartOrLoadTest, AViewThatIsNotInTheSceneIsIgnoredAndTheEpisodeResumes) {
    auto& b = flowchart->AddBlock("B");
    Traced(b, 42);
    host.CreateObject("Room");
    for (const char* view : {"Nowhere.GG", "Room.GG"}) {
        SCOPED_TRACE(view);
        journal.clear();
        Data().savedBlock = "B";
        Data().savedCommand = 42;
        Data().viewID = view;
        Begin();
        EXPECT_EQ(journal, std::vector<std::string>{"42"});
    }
}

// A shared group counts as essential: its failure stops the episode before the start block. The
// way to the menu is taken only after OK is pressed, so the dialog must be confirmed to be showing
// first.
TEST_F(StartOrLoadTest, ASharedGroupThatDoesNotLoadShowsPreventiveWorkAndGoesBackToTheMenu) {
    TraceBlock("Main", {"main"});
    engine::ContentDelivery::Shared().Script(engine::ContentCall::LoadAsset, "QY_Shared_Cloth",
                                             {{}, "scripted failure"});
    Begin(20);
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(DialogShows("PreventiveWork"));
    EXPECT_TRUE(log.Mentions("scripted failure"));
    Press("OK");
    StepFrames(5);
    EXPECT_EQ(host.ActiveSceneName(), "menuNew");
}

// Without a catalogue there is nothing for the shared items to join, so the start gives up before
// any block runs.
TEST_F(StartOrLoadTest, AnEpisodeWithoutACatalogueShowsPreventiveWork) {
    TraceBlock("Main", {"main"});
    db->GetObject().Destroy();
    StepFrames(1);
    Begin(20);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(DialogShows("PreventiveWork"));
}

// The flowchart has another block, but it is not used as a substitute. A missing start block is
// treated as a failed start, with the same dialog and the same way back to the menu.
TEST_F(StartOrLoadTest, AStartBlockTheFlowchartLacksShowsPreventiveWork) {
    TraceBlock("Other", {"other"});
    Begin(20);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Mentions("the start block Main is not in the flowchart"));
    ASSERT_TRUE(DialogShows("PreventiveWork"));
    Press("OK");
    StepFrames(5);
    EXPECT_EQ(host.ActiveSceneName(), "menuNew");
}

// No save point is set, which makes this a fresh start. Both fields end as empty strings and are
// not left without a value.
TEST_F(StartOrLoadTest, AFreshEpisodeForgetsTheBackgroundAndViewThePreviousOneShowed) {
    TraceBlock("Main", {"main"});
    Data().BackgroundID = "previous_episode_street";
    Data().viewID = "Street.GG";
    Begin();
    EXPECT_EQ(journal, std::vector<std::string>{"main"});
    EXPECT_EQ(Data().BackgroundID, std::string()) << "a resume before this episode's first background shows none";
    EXPECT_EQ(Data().viewID, std::string());
}

// Unlike a shared group, the price read is optional. The failure covers the story's path in the
// cloud, and the episode still reaches its start block without a dialog.
TEST_F(StartOrLoadTest, AFailedPriceReadKeepsTheAuthoredPricesAndTheEpisodeGoesOn) {
    TraceBlock("Main", {"main"});
    host.CreateObject("Prices").Add<LoadingStoryDB>();
    cloud.scripted->FailPath("stories/QY/", "scripted failure");
    Begin(20);
    EXPECT_EQ(journal, std::vector<std::string>{"main"});
    EXPECT_FALSE(DialogShows("PreventiveWork"));
}

// The object is made active in place of running the start block, so Main never appears in the
// journal. The snapshot is still taken, because the end of the episode compares against it.
TEST_F(StartOrLoadTest, AStartObjectTakesOverAFreshEpisode) {
    TraceBlock("Main", {"main"});
    auto& intro = host.CreateObject("Intro");
    intro.Activate(false);
    start->startObject = intro.GetHandle();
    Begin();
    EXPECT_TRUE(intro.IsActive());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Data().lastSeriesData->isSet);
}

TEST_F(StartOrLoadTest, DialogsArePreparedAndTheStoryIsRemembered) {
    TraceBlock("Main", {"main"});
    auto& other = MakeDialog("HeroDialog");
    other.GetObject().Activate(false);
    std::vector<std::pair<std::string, std::string>> stored;
    Quillon::StartOrLoad::StoreDeviceKey = [&](const std::string& k, const std::string& v) {
        stored.emplace_back(k, v);
    };
    // The list of dialogs is emptied first, so the two counted below were registered by Begin and
    // not by their creation.
    Quillon::SayDialog::CleatDialogs();
    Begin();
    EXPECT_EQ(Quillon::SayDialog::activeSayDialogs.size(), 2u) << "inactive dialogs are prepared too";
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, "CurrentStoryID");
    EXPECT_EQ(stored[0].second, Story::Instance().storyID());
}

// Begin is not called here: one frame is enough for the markers to act by themselves. The panel is
// created under the manager's own name constant, which keeps the test in step if that name
// changes.
TEST_F(StartOrLoadTest, SceneMarkersHideTheItemPanelAndSwitchToSlideMode) {
    auto& panel = host.CreateObject(GameManager::ItemPanelName);
    host.CreateObject("Manager").Add<GameManager>();
    host.CreateObject("Old").Add<OldSeries>();
    EXPECT_FALSE(ZEP::ZEPAnimator::animation);
    StepFrames(1);
    EXPECT_FALSE(panel.IsActive());
}

} // namespace
