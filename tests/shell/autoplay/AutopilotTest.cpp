/*
 * Lets the autopilot play the real menu and demo story and compares its transcript, exit code and
 * the player's record with what a player would have caused. FrameDriver steps the host and hands
 * each view to Autopilot::Decide, whose input goes back into the game as taps and presses. Tests
 * set the player's coins, energy and progress first, then choose a strategy and a stop point, then
 * play. Most order checks chain Seen calls, each search starting at the previous match, so a line
 * that appears too early does not count. The last tests skip the menu and place single objects in
 * the scene.
 */
#include "shell/autoplay/Autopilot.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/frontend/FrameDriver.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiText.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "shell/menu/MenuFixture.h"
#include "story/runtime/say/Notification.h"
#include "story/runtime/say/NotificationPanel.h"

using autoplay::Autopilot;
using autoplay::ChoiceStrategy;

namespace {

// The shipped menu and demo story, played from the menu by the autopilot through the terminal front
// end's input, as the game's --auto does.
class AutopilotTest : public MenuFixture {
protected:
    AutopilotTest() : driver(host) {
        // Links the driver's input to the game: a tap without a position is queued as a tap at the
        // centre of the screen.
        driver.Input().Tapped().Subscribe([] { engine::InputState::QueueTap(engine::InputState::ScreenCentre()); });
    }

    // Plays from the menu until the autopilot stops; its exit code.
    int Play(Autopilot::Settings settings) {
        LoadMenu();
        // The pilot lives only for this call, and the driver reaches it by reference, so the line
        // count is copied out before returning.
        Autopilot pilot(host, std::move(settings));
        std::ostringstream out;
        const int code = driver.RunUnattended([&pilot](const engine::View& view) { return pilot.Decide(view); }, out);
        transcript = out.str();
        linesShown = pilot.LinesShown();
        return code;
    }
    // Sets the strategy and leaves the rest at its defaults; a test adds its own stop point,
    // either a number of lines or the episode's end.
    static Autopilot::Settings Using(ChoiceStrategy strategy) {
        Autopilot::Settings settings;
        settings.strategy = std::move(strategy);
        return settings;
    }
    // Where `text` first is in the transcript, after `from`; npos when it is not.
    std::size_t Seen(const std::string& text, std::size_t from = 0) const { return transcript.find(text, from); }
    static StoryData& Save() { return *Record().Story(); }

    engine::FrameDriver driver;
    std::string transcript;
    int linesShown = 0;
};

TEST_F(AutopilotTest, ALineLimitStopsOnceTheLastLineIsReadSoTheSavedPointIsTheNextLine) {
    auto settings = Using(ChoiceStrategy::First());
    // The third line is shown and also tapped before the run stops. Without that last tap the
    // saved point would still be the third line and not the one after it.
    settings.lines = 3;
    ASSERT_EQ(Play(settings), Autopilot::Done) << transcript;
    EXPECT_EQ(linesShown, 3);
    const auto third = Seen("text: The kettle whistles in the kitchen.\n> tap (line 3)\n");
    ASSERT_NE(third, std::string::npos) << transcript;
    EXPECT_NE(Seen("> stopped: 3 say lines shown and read, the last: The kettle whistles in the kitchen.", third),
              std::string::npos)
        << transcript;
    EXPECT_EQ(Seen("Coffee first"), std::string::npos) << "the run ends before the next line is shown\n" << transcript;
    ASSERT_TRUE(Save().savedBlock);
    EXPECT_EQ(*Save().savedBlock, "Main");
    EXPECT_EQ(Save().savedCommand, 7) << "the game took the last tap: the next line is the saved point";
}

TEST_F(AutopilotTest, AListPicksThePaidOptionAndTheEpisodeEndStopsOnTheWholeSummary) {
    // List entries count from 1 and are used in the order of the choices, so {2} takes the second
    // option at the first choice.
    auto settings = Using(ChoiceStrategy::Listed({2}));
    settings.untilEpisodeEnd = true;
    ASSERT_EQ(Play(settings), Autopilot::Done) << transcript;
    // The overlay's buttons keep [1] to [7] through the episode; the options come after them.
    const auto menu = Seen("| [8] Stay with Anna | [9] Follow the stranger");
    // The menu numbers and the list numbers differ: "Follow the stranger" is button 9 on show but
    // option 2 of the choice.
    ASSERT_NE(menu, std::string::npos) << "the pick waits for the whole menu\n" << transcript;
    const auto chose = Seen("> chose 2 of 2: Follow the stranger (10 coins)\n", menu);
    ASSERT_NE(chose, std::string::npos) << transcript;
    const auto rows = Seen("text: Coins\ntext: +2\n", chose);
    ASSERT_NE(rows, std::string::npos) << transcript;
    EXPECT_NE(Seen("> stopped: the episode's end is shown (QY_Cover progress 1)", rows), std::string::npos)
        << transcript;
    // The 50 coins held at the start, less 10 for the option, plus the episode's reward of 2, make
    // 42.
    EXPECT_EQ(Player::Instance().Coins(), 50 - 10 + 2);
    EXPECT_TRUE(Record().GotFork("Follow", 0));
    EXPECT_EQ(Record().GetStoryProgress(), 1);
}

TEST_F(AutopilotTest, APickTheCoinsDoNotPayForIsRefusedByTheGameThenTheCheapestIsTaken) {
    // Five coins are fewer than the option's price of 10. The pilot still makes the pick, because
    // refusing it is the game's task and the refusal is what this test wants to see.
    Player::Instance().Coins(5);
    auto settings = Using(ChoiceStrategy::Listed({2}));
    settings.untilEpisodeEnd = true;
    ASSERT_EQ(Play(settings), Autopilot::Done) << transcript;
    const auto chose = Seen("> chose 2 of 2: Follow the stranger (10 coins), more than the 5 coins held\n");
    ASSERT_NE(chose, std::string::npos) << transcript;
    const auto refused = Seen("text: Not enough coins for this choice.", chose);
    ASSERT_NE(refused, std::string::npos) << "the game says so\n" << transcript;
    // The dialog has to be closed with Back before the pilot can choose again.
    const auto closed =
        Seen("> the game refuses the pick: not enough coins; closing its dialog\n> pressed Back\n", refused);
    ASSERT_NE(closed, std::string::npos) << transcript;
    EXPECT_NE(Seen("> chose 1 of 2: Stay with Anna (free) instead, the cheapest that 5 coins pay for", closed),
              std::string::npos)
        << transcript;
    EXPECT_TRUE(Record().GotFork("Stay", 0));
    // The refused pick must leave no trace in the record; only the option finally taken counts as
    // a fork.
    EXPECT_FALSE(Record().GotFork("Follow", 0));
}

TEST_F(AutopilotTest, TheCarouselIsPagedToThePickAndARefusedPickFallsBackToTheCheapest) {
    // Episode 2 opens on its title card; its first choice is the outfit carousel (0, 15, 25 coins).
    Record().SetProgress(1);
    // Stands in for the choice made in episode 1, which this test does not play.
    Record().AddFork("Stay", 0);
    Player::Instance().Coins(20);
    // The 3 is for the carousel and the 1 for the choice after it. A refused pick does not use up
    // the next entry: the fallback is found by price.
    auto settings = Using(ChoiceStrategy::Listed({3, 1}));
    settings.untilEpisodeEnd = true;
    ASSERT_EQ(Play(settings), Autopilot::Done) << transcript;
    const auto card = Seen("> tap (title card)\n");
    ASSERT_NE(card, std::string::npos) << transcript;
    EXPECT_EQ(Seen("> tap (title card)", card + 1), std::string::npos) << "one tap once the card takes taps";
    const auto chose = Seen("> chose 3 of 3: Evening gown (25 coins), more than the 20 coins held\n", card);
    ASSERT_NE(chose, std::string::npos) << transcript;
    const auto refused = Seen("> the game refuses the pick: 20 coins do not pay for it", chose);
    ASSERT_NE(refused, std::string::npos) << transcript;
    // With 20 coins the 15-coin outfit could be paid for too, but the fallback takes the cheapest,
    // which is the free first one.
    const auto instead = Seen("> chose 1 of 3: ", refused);
    ASSERT_NE(instead, std::string::npos) << transcript;
    // The carousel stands at its third option, so one press of Right wraps round to the first.
    EXPECT_NE(Seen("(free) instead, the cheapest that 20 coins pay for\n> pressed Right\n", instead), std::string::npos)
        << "paged on round to the first option\n"
        << transcript;
    EXPECT_NE(Seen("> chose 1 of 2: Stay for one more cup (free)", instead), std::string::npos)
        << "the list's second entry goes to the second choice\n"
        << transcript;
    // Nothing was spent: both options taken were free, and the end of the episode adds 2 to the 20
    // coins.
    EXPECT_EQ(Player::Instance().Coins(), 20 + 2);
}

TEST_F(AutopilotTest, TheEpisodeSpendsTheLastEnergyPointSoTheNextOneIsRefusedForHearts) {
    // One point pays for episode 1 only. The run has no stop point, so the pilot goes on to
    // episode 2 and finds the energy at 0, which ends the run as Done.
    Player::Instance().Energy(1);
    ASSERT_EQ(Play(Using(ChoiceStrategy::First())), Autopilot::Done) << transcript;
    const auto end = Seen("text: Coins\ntext: +2\n");
    ASSERT_NE(end, std::string::npos) << "episode 1 is played to its end\n" << transcript;
    EXPECT_NE(Seen("> stopped: out of energy (0): an episode without a saved point needs energy to start", end),
              std::string::npos)
        << transcript;
    EXPECT_EQ(Record().GetStoryProgress(), 1);
    EXPECT_EQ(Player::Instance().Energy(), 0);
}

// One way for the story to come to a halt before an episode starts, with the exit code and the
// transcript text expected for it.
struct EndCase {
    const char* name;
    int progress; // episodes finished
    int energy;
    bool stopPoint; // whether the run had one
    int exitCode;
    const char* note;
};

// Runs the fixture's Play once for each EndCase, starting from that case's progress and energy.
class AutopilotEndTest : public AutopilotTest, public testing::WithParamInterface<EndCase> {};

TEST_P(AutopilotEndTest, TheEndOfTheRoadIsDoneWithoutAStopPointAndAFailureBeforeOne) {
    const EndCase& c = GetParam();
    Record().SetProgress(c.progress);
    Player::Instance().Energy(c.energy);
    auto settings = Using(ChoiceStrategy::First());
    // Zero lines means no line limit. With a limit of 5 and both episodes finished, no line can be
    // shown, so the stop point is out of reach and the same ending counts as Failed.
    settings.lines = c.stopPoint ? 5 : 0;
    EXPECT_EQ(Play(settings), c.exitCode) << transcript;
    EXPECT_NE(Seen(c.note), std::string::npos) << transcript;
    // In each case the road ends in the menu, so no say line is ever reached.
    EXPECT_EQ(linesShown, 0);
}

// The lambda at the end names each test after its case, so the names have to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotEndTest,
    testing::Values(
        EndCase{"StoryPlayed", 2, 2, false, Autopilot::Done,
                "> stopped: the story has no further episode to play (QY_Cover: 2 of 2 released episodes finished)"},
        EndCase{"StoryPlayedBeforeTheStopPoint", 2, 2, true, Autopilot::Failed,
                "! the story has no further episode to play (QY_Cover: 2 of 2 released episodes finished), before the "
                "stop point (5 say lines)"},
        EndCase{"NoEnergy", 0, 0, false, Autopilot::Done,
                "> stopped: out of energy (0): an episode without a saved point needs energy to start"},
        EndCase{"NoEnergyBeforeTheStopPoint", 0, 0, true, Autopilot::Failed, "! out of energy (0)"}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(AutopilotTest, AListPositionPastTheOfferTakesTheLastOptionAndSaysSo) {
    // The first choice offers two options, so position 3 is brought down to 2. The 10 coins it
    // costs are covered by the starting 50, and the pick goes through.
    auto settings = Using(ChoiceStrategy::Listed({3}));
    settings.untilEpisodeEnd = true;
    ASSERT_EQ(Play(settings), Autopilot::Done) << transcript;
    EXPECT_NE(Seen("> the list asks for option 3 at choice 1, but 2 are offered: the last is taken\n"
                   "> chose 2 of 2: Follow the stranger (10 coins)\n"),
              std::string::npos)
        << transcript;
    EXPECT_TRUE(Record().GotFork("Follow", 0));
}

TEST_F(AutopilotTest, NothingToDoAndNothingChangingIsReportedAsStuckWithWhatIsShown) {
    // LoadMenu is not called: a sign that cannot be pressed is all there is on show, so the pilot
    // has no move to make.
    host.CreateObject("Sign").Add<engine::UiText>().SetText("Nothing happens here");
    Autopilot pilot(host, Using(ChoiceStrategy::First()));
    std::ostringstream out;
    EXPECT_EQ(driver.RunUnattended([&pilot](const engine::View& view) { return pilot.Decide(view); }, out),
              Autopilot::Failed);
    const std::string said = out.str();
    EXPECT_NE(said.find("! stuck: nothing changed for 20 s of game time while waiting for something to do in the scene "
                        "loader; on show:\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("  Nothing happens here\n", said.find("! stuck")), std::string::npos) << said;
    // The host's clock advances with the stepped frames, so the 20 seconds pass without a real
    // wait; the tolerance leaves room for a few frames.
    EXPECT_NEAR(host.RealTime(), 20, 0.05) << "the limit is game time";
}

// A note long enough to wait for a tap is tapped once it has been on show for its minimum time.
TEST_F(AutopilotTest, ALongNoteIsTappedOnceItTakesTaps) {
    engine::Object& panelObject = host.CreateObject("Notifications");
    auto& panel = panelObject.Add<Quillon::NotificationPanel>();
    engine::Object& info = host.CreateObject("Info", &panelObject);
    info.Add<Quillon::Notification>().m_fadeDuration = 0.2f;
    info.Activate(false);
    panel.infoNotification = info.GetHandle();
    host.Step(0.02);
    bool read = false;
    // Exactly kLongNoteCharacters characters already count as a long note. The callback runs when
    // the note has been read and sets the flag checked below.
    panel.LoadPanel(std::string(Quillon::NotificationPanel::kLongNoteCharacters, 'a'), 0, [&read] { read = true; });
    auto settings = Using(ChoiceStrategy::First());
    // Leaves time for the note's minimum showing before idleness ends the run. The exit code is
    // not checked, as the callback and the transcript tell whether the tap came.
    settings.idleLimitSeconds = 8;
    Autopilot pilot(host, settings);
    std::ostringstream out;
    driver.RunUnattended([&pilot](const engine::View& view) { return pilot.Decide(view); }, out);
    EXPECT_TRUE(read) << out.str();
    EXPECT_NE(out.str().find("> tap (note)"), std::string::npos) << out.str();
    EXPECT_TRUE(panel.Shown().empty());
}

// A text that changes every frame, as a rotating tip does.
class Ticker : public engine::Component {
public:
    // Keeps a handle and not the reference, so OnUpdate can tell when the text no longer exists
    // and skip the frame.
    explicit Ticker(engine::UiText& text) : text_(text.GetHandle<engine::UiText>()) {}

protected:
    void OnUpdate() override {
        if (auto* text = text_.Get()) text->SetText("tick " + std::to_string(++ticks_));
    }

private:
    engine::Handle<engine::UiText> text_;
    int ticks_ = 0;
};

TEST_F(AutopilotTest, ChangesOnShowDoNotKeepARunWithNothingToDoGoingForever) {
    auto& sign = host.CreateObject("Sign");
    // The inner Add runs first, since its result is the argument: the text exists before the
    // Ticker that changes it.
    sign.Add<Ticker>(sign.Add<engine::UiText>());
    auto settings = Using(ChoiceStrategy::First());
    settings.idleLimitSeconds = 3;
    Autopilot pilot(host, settings);
    std::ostringstream out;
    EXPECT_EQ(driver.RunUnattended([&pilot](const engine::View& view) { return pilot.Decide(view); }, out),
              Autopilot::Failed);
    // The wording differs from the test with the still sign: there nothing changed, here the text
    // changes every frame. Having nothing to do is timed separately, so the ticking does not
    // restart the 3 seconds.
    EXPECT_NE(out.str().find("! stuck: nothing to do for 3 s of game time while waiting for something to do"),
              std::string::npos)
        << out.str().substr(out.str().size() - 300);
    EXPECT_NEAR(host.RealTime(), 3, 0.05);
}

} // namespace
