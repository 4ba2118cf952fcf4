#include "engine/frontend/FrameDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/frontend/SampleScreen.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class FrameDriverTest : public EngineTest {
protected:
    FrameDriverTest() : sample(host), driver(host) {
        // OK closes the dialog; Cancel changes its text.
        sample.ok->AddClickAction([this] { sample.dialog->Destroy(); });
        sample.cancel->AddClickAction([this] { sample.body->SetText("Maybe later"); });
    }
    SampleScreen sample;
    FrameDriver driver;
};

// Records what the driver asks of the terminal.
class RecordedLines : public ListedLines {
public:
    using ListedLines::ListedLines;
    void SetEcho(bool on) override { echoes.push_back(on); }
    std::vector<bool> echoes;
};

TEST_F(FrameDriverTest, StepModeStepsAFixedNumberOfFramesThenReads) {
    const View view = driver.StepFrames(3);
    EXPECT_EQ(host.FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(host.RealTime(), 3 * driver.StepSeconds());
    EXPECT_EQ(view.frame, 3u);
    EXPECT_EQ(view.Choice(1)->name, "Ok");
    // The field the player picked stays the one typed into.
    sample.dialog->Activate(false);
    driver.Input().Apply("1", driver.Read());
    EXPECT_TRUE(driver.Read().FocusedInput());
}

TEST_F(FrameDriverTest, AScriptPrintsOnlyChangesWithEachCommand) {
    std::ostringstream out;
    driver.RunScript({"2", "wait 2", "1", "secret", "9", "quit", "2"}, out);
    EXPECT_EQ(out.str(), "opened Background\n"
                         "opened Login\n"
                         "opened Play\n"
                         "opened Dialog\n"
                         "picture: bg_forest\n"
                         "input: Password: \"********\"\n"
                         "text: Shop\n"
                         "text: Buy **gems** for 5 (coin)?\n"
                         "buttons: [1] OK | [2] Cancel\n"
                         "> pressed [2] Cancel\n"
                         "text: Maybe later\n"
                         "> pressed [1] OK\n"
                         "closed Dialog\n"
                         "buttons: [1] Password | [2] Play\n"
                         "> typed into Password\n"
                         "input: Password: \"******\"\n"
                         "! there is no [9]\n"
                         "> quit\n");
    EXPECT_EQ(host.FrameCount(), 6u); // one frame after each command, two waited
    EXPECT_EQ(sample.password->Text(), "secret");
}

TEST_F(FrameDriverTest, AScriptEndsAfterTheFrameInWhichItIsFinished) {
    std::ostringstream out;
    const auto finished = [&] { return host.FrameCount() >= 3; };
    EXPECT_TRUE(driver.RunScript({"wait 2", "wait 5", "2"}, out, 1, finished));
    EXPECT_EQ(host.FrameCount(), 3u);
    EXPECT_EQ(out.str().find("pressed"), std::string::npos); // the command after the end was not applied
    // A script that runs out first says so.
    EXPECT_FALSE(driver.RunScript({"wait 1"}, out, 1, [] { return false; }));
}

TEST_F(FrameDriverTest, UnattendedPlayPressesByObjectPrintsChangesAndNotesAndStopsWhereTold) {
    std::ostringstream out;
    const auto cancel = sample.cancel->GetObject().Id();
    const auto ok = sample.ok->GetObject().Id();
    const auto title = sample.title->GetObject().Id();
    std::vector<std::uint64_t> frames;
    const int code = driver.RunUnattended(
        [&](const View& view) {
            frames.push_back(view.frame);
            switch (frames.size()) {
            case 1:
                return PlayerMove::Press(cancel, {"> not now"});
            case 2:
                return PlayerMove::Press(title, {}); // a text is no control
            case 3:
                return PlayerMove::Tap("> tap");
            case 4:
                return PlayerMove::Press(ok, {});
            default: {
                // The dialog closed in this frame; the stop leaves the frame out.
                PlayerMove stop = PlayerMove::Stop(3, {"> left"});
                stop.frameShown = false;
                return stop;
            }
            }
        },
        out);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    const std::string text = out.str();
    EXPECT_NE(text.find("buttons: [1] OK | [2] Cancel\n> not now\ntext: Maybe later\n"), std::string::npos) << text;
    EXPECT_NE(text.find("! the control to press (object " + std::to_string(title) + ") cannot be used now\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("closed Dialog"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 7), "> left\n") << text;
    EXPECT_EQ(host.FindByName("Dialog"), nullptr) << "OK was pressed";

    // A stuck player shows everything on show.
    std::ostringstream stuck;
    EXPECT_EQ(driver.RunUnattended(
                  [](const View&) {
                      PlayerMove stop = PlayerMove::Stop(1, {"! stuck"});
                      stop.wholeFrame = true;
                      return stop;
                  },
                  stuck),
              1);
    EXPECT_NE(stuck.str().find("! stuck\n== frame 4 ==\n"), std::string::npos) << stuck.str();
}

TEST_F(FrameDriverTest, InteractivePlayPrintsWhatChangedAtAFixedPaceAndWholeFramesWhenVerbose) {
    RecordedLines in({"", "look", "1"});
    std::ostringstream out;
    double now = 10;
    std::vector<double> sleeps;
    FrameDriver::Clock clock{[&] { return now; },
                             [&](double until) {
                                 sleeps.push_back(until);
                                 now = until;
                             }};
    driver.RunInteractive(in, out, clock);

    const std::string text = out.str();
    EXPECT_EQ(text.rfind("opened Background\n", 0), 0u) << text;
    const auto look = text.find("> tap\n== frame 0 ==\n");
    ASSERT_NE(look, std::string::npos) << "look prints the whole screen\n" << text;
    EXPECT_NE(text.find("\n> pressed [1] OK\nclosed Dialog\nbuttons: [1] Password | [2] Play\n", look),
              std::string::npos)
        << "after a change only what changed and the new buttons\n"
        << text;
    EXPECT_EQ(text.find("bg_forest", text.find("> pressed")), std::string::npos) << "what stayed is not printed again\n"
                                                                                 << text;
    EXPECT_EQ(host.FrameCount(), 1u); // the input ended: one frame for its last commands
    EXPECT_TRUE(sleeps.empty());
    // The dialog covers the password field, so typing goes nowhere: echo stays on; once the dialog is
    // gone the field takes typing and echo is off; echo back on the way out.
    EXPECT_EQ(in.echoes, (std::vector<bool>{true, false, true}));

    RecordedLines again({"", "2"});
    std::ostringstream whole;
    driver.SetVerbose(true);
    driver.RunInteractive(again, whole, clock);
    EXPECT_EQ(whole.str().rfind("== frame 1 ==\n# Canvas (Menu)\n", 0), 0u) << whole.str();
}

TEST_F(FrameDriverTest, AControlKeepsItsNumberWhileItStaysOnScreenAndTypingAnswersTheFrameSeen) {
    sample.dialog->Activate(false);
    View view = driver.Read();
    ASSERT_EQ(view.Choice(2)->name, "Play");

    // The field before Play goes: Play keeps [2], and [1] presses nothing.
    sample.canvas->FindDescendant("Login")->Activate(false);
    view = driver.Read();
    EXPECT_EQ(view.Choice(1), nullptr);
    ASSERT_NE(view.Choice(2), nullptr);
    EXPECT_EQ(view.Choice(2)->name, "Play");

    // Covered by the dialog, Play shows no number, and the dialog numbers its own from [1] whatever is
    // held beneath; Play takes its own back once the dialog closes, and a control that comes anew
    // takes the lowest number free.
    sample.dialog->Activate(true);
    view = driver.Read();
    EXPECT_EQ(view.Choice(1)->name, "Ok");
    EXPECT_EQ(view.Choice(2)->name, "Cancel");
    sample.dialog->Activate(false);
    sample.canvas->FindDescendant("Login")->Activate(true);
    view = driver.Read();
    EXPECT_EQ(view.Choice(2)->name, "Play");
    EXPECT_EQ(view.Choice(1)->name, "Password");

    // Interactive play: a number typed answers the frame printed, not one that came since: Play goes as
    // the player types its number, and a new button would take that number.
    auto& shop = SampleScreen::Button(host, *sample.canvas, "Shop", "Shop");
    shop.GetObject().Activate(false);
    bool shopped = false;
    shop.AddClickAction([&] { shopped = true; });
    class Late : public LineSource {
    public:
        Late(Object& play, Object& shop) : play_(play), shop_(shop) {}
        std::optional<std::string> Poll() override {
            if (polls_++ != 1) return std::nullopt;
            play_.Activate(false);
            shop_.Activate(true);
            return "2";
        }
        bool Ended() const override { return polls_ > 2; }

    private:
        Object &play_, &shop_;
        int polls_ = 0;
    } in(sample.play->GetObject(), shop.GetObject());
    std::ostringstream out;
    double now = 0;
    driver.RunInteractive(in, out, {[&] { return now; }, [&](double until) { now = until; }});
    EXPECT_NE(out.str().find("> pressed [2] Play\n"), std::string::npos) << out.str();
    EXPECT_FALSE(shopped) << out.str();
}

TEST_F(FrameDriverTest, InteractivePlayKeepsPaceUntilFinishedAndSkipsAheadWhenFarBehind) {
    class Silent : public LineSource {
    public:
        std::optional<std::string> Poll() override { return std::nullopt; }
        bool Ended() const override { return false; }
    } in;
    std::ostringstream out;
    double now = 0;
    std::vector<double> sleeps;
    FrameDriver::Clock clock{[&] {
                                 if (host.FrameCount() == 2) now += 1; // a long stall
                                 return now;
                             },
                             [&](double until) {
                                 sleeps.push_back(until);
                                 now = until;
                             }};
    driver.RunInteractive(in, out, clock, [&] { return host.FrameCount() >= 4; });
    EXPECT_EQ(host.FrameCount(), 4u);
    const double step = driver.StepSeconds();
    ASSERT_EQ(sleeps.size(), 3u);
    EXPECT_DOUBLE_EQ(sleeps[0], step);
    // Frame 2 found the clock a second ahead: no sleep, and the pace restarts from there.
    EXPECT_DOUBLE_EQ(sleeps[1], 1 + step + step);
    EXPECT_EQ(out.str().find("== frame 1 =="), std::string::npos); // nothing changed, nothing printed
}

} // namespace

TEST_F(FrameDriverTest, EachLinkOfATextHasANumberOfItsOwn) {
    sample.dialog->Activate(false);
    auto& text = host.CreateObject("Rules").Add<UiText>();
    text.SetText("Read <link=first>this</link> or <link=second>that</link>");
    std::vector<std::string> pressed;
    auto subscription = text.LinkPressed().Connect([&](const std::string& id) { pressed.push_back(id); });
    host.Step(0.02);
    const View view = driver.Read();
    const ViewElement* first = nullptr;
    const ViewElement* second = nullptr;
    for (int n = 1; n <= view.ChoiceCount(); ++n)
        if (const auto* e = view.Choice(n); e && e->kind == ViewElement::Kind::Link)
            (e->text == "first" ? first : second) = e;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->number, second->number);
    driver.Input().Apply(std::to_string(second->number), view);
    host.Step(0.02);
    EXPECT_EQ(pressed, std::vector<std::string>{"second"});
}
