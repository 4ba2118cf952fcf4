#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/frontend/PlayerMove.h"
#include "engine/frontend/View.h"
#include "shell/autoplay/ChoiceStrategy.h"

#include "engine/Handle.h"

namespace engine {
class Host;
}
namespace Quillon {
class Say;
}

namespace autoplay {

// The unattended player. Each frame it looks at the live game (the say dialog and its writer, the
// title card, the choice carousel, the look panel and the menu of options with their prices, the
// open dialog, the episode's summary, the story menu and its preview) and answers one move, which a
// front end applies through the same input a person uses. It reads a line once it is written out
// and taps it, taps a title card away once the card takes taps, picks at each choice point by its
// strategy, dresses the hero slot by slot in the look panel, goes from the summary back to the menu
// and on into the next episode, and stops where it was asked to, when the story has nothing more to
// play, or when it is stuck.
//
// The "no internet" dialog is answered with its Retry, a few times, then the run gives up.
//
// A pick the player cannot pay for is left to the game to refuse (the "not enough coins" dialog of a
// menu, the disabled confirm button of the carousel); the autopilot then closes the dialog and takes
// the cheapest option it can pay for instead, saying so.
class Autopilot {
public:
    // The name typed where the story asks for one, unless the run is given another.
    static constexpr const char* DefaultName = "Robin";

    struct Settings {
        ChoiceStrategy strategy = ChoiceStrategy::First();
        bool untilEpisodeEnd = false; // stop once an episode's summary shows all its rows
        int lines = 0;                // stop once this many say lines were shown and read (0: no limit)
        int slot = 0;          // play in this save slot (1-based), bought first when locked (0: the one selected)
        bool watchAds = false; // take the rewarded-video offer of each summary first
        // Nothing to do and nothing changing for this long (seconds of frames stepped): stuck.
        double stuckSeconds = 20;
        // Nothing to do this long, whatever changes on screen (a tip that keeps rotating): stuck.
        double idleLimitSeconds = 120;
        // After a move, how long to wait for the game to answer it before looking again.
        double answerSeconds = 2;
        // How often "Retry" is pressed on the "no internet" dialog before the run gives up.
        int retries = 3;
        // What is typed where the story asks for a name.
        std::string name = DefaultName;
    };

    // The exit code of a run that did what it was asked; the others are failures of the run.
    static constexpr int Done = 0;
    static constexpr int Failed = 1;

    Autopilot(engine::Host& host, Settings settings);

    // The move for the frame shown in `view` (read from the same host).
    engine::PlayerMove Decide(const engine::View& view);

    int LinesShown() const { return linesShown_; }
    int ChoicePoints() const { return choicePoint_; }
    int EpisodesEnded() const { return episodesEnded_; }
    // What the autopilot waited for in the last frame it waited ("the loading screen").
    const std::string& WaitingFor() const { return waitingFor_; }
    bool HasStopPoint() const { return settings_.untilEpisodeEnd || settings_.lines > 0; }
    // The stop point as the transcript names it ("the episode's end or 3 say lines"); empty without.
    std::string StopPointText() const;

private:
    struct LineId {
        std::uint64_t object = 0;
        int item = -1;
        int execution = 0;
        friend bool operator==(const LineId&, const LineId&) = default;
    };
    // An option as the transcript names it: "2 of 3: Follow the stranger (10 coins)".
    struct Offer {
        std::vector<OfferedChoice> choices;
        std::string Named(int index) const;
    };

    std::optional<engine::PlayerMove> Dialog(const engine::View& view);
    std::optional<engine::PlayerMove> Summary(const engine::View& view);
    // The summary's rewarded-video offer, until its video has ended; nothing once it is settled.
    std::optional<engine::PlayerMove> AdOffer(const engine::View& view, std::uint64_t summary);
    std::optional<engine::PlayerMove> TitleCard();
    // A note long enough to wait for a tap, tapped as the title card is.
    std::optional<engine::PlayerMove> LongNote();
    // Something fully on show `since` then that takes a tap after `minimum` seconds: the tap, again
    // each second while it stays; a wait before.
    struct HeldTap {
        std::optional<double> since; // fully on show since
        double tapped = -1;          // the last tap on it
    };
    std::optional<engine::PlayerMove> TapWhenHeld(HeldTap& held, double minimum, const std::string& what);
    std::optional<engine::PlayerMove> NameEntry(const engine::View& view);
    std::optional<engine::PlayerMove> Carousel(const engine::View& view);
    std::optional<engine::PlayerMove> LookPanel(const engine::View& view);
    std::optional<engine::PlayerMove> Options(const engine::View& view);
    std::optional<engine::PlayerMove> SayLine(const engine::View& view);
    std::optional<engine::PlayerMove> Menu(const engine::View& view);
    // Before Play: opens the preview's slots, buys the asked slot when locked, selects it, closes them.
    std::optional<engine::PlayerMove> ChooseSlot(const engine::View& view);

    // The say line on show waiting for its tap.
    std::optional<LineId> CurrentLine() const;
    // Whether the game has moved on from the line last tapped.
    bool LineLeft() const;
    // The strategy's pick at the next choice point: its index and a note; a stop instead for an offer
    // none of which can be paid for.
    std::optional<engine::PlayerMove> Pick(const Offer& offer, int& index, bool& affordable);
    // The cheapest option the coins pay for, after the game refused a pick.
    std::optional<engine::PlayerMove> Fallback(const Offer& offer, int& index);
    engine::PlayerMove Made(engine::PlayerMove move);
    engine::PlayerMove Waiting(std::string what);
    engine::PlayerMove Stuck(const std::string& why);
    // The end of the story's road (no further episode, no energy): done without a stop point, a
    // failure of the run when the stop point was not reached.
    engine::PlayerMove Ended(const std::string& why);

    engine::Host& host_;
    Settings settings_;
    double now_ = 0;
    std::vector<std::string> notes_; // for the transcript, with the next move

    // Watching for a run that goes nowhere.
    engine::View lastView_;
    double lastChange_ = 0;
    double lastMove_ = 0;
    std::string waitingFor_;

    // After a move: the view it was made on, until the game answers or the answer time passes.
    bool answerPending_ = false;
    engine::View moveView_;
    double moveAt_ = 0;

    // Say lines.
    int linesShown_ = 0;
    std::optional<LineId> line_;   // the line last seen waiting for its tap
    std::optional<LineId> tapped_; // the line last tapped
    engine::Handle<Quillon::Say> tappedSay_;
    std::string lineText_;       // the text of the line last counted
    bool stopOnceTaken_ = false; // the line limit's last line was tapped: stop once the game takes it

    // Choice points, counted over the run.
    int choicePoint_ = 0;
    // The menu of options.
    bool optionsPicked_ = false;   // a pick went to the menu now on show
    bool refusalExpected_ = false; // the pick costs more than the coins held
    double refusalSince_ = 0;
    bool fallbackDue_ = false; // the game refused the pick: the cheapest affordable comes next
    // The carousel.
    bool carouselOpen_ = false;
    int carouselTarget_ = -1;
    bool carouselFellBack_ = false;
    bool carouselConfirmed_ = false;
    // The look panel: a pick per slot tab, in the tabs' order, within the coins not yet spoken for.
    bool lookOpen_ = false;
    std::size_t lookTab_ = 0;
    int lookTarget_ = -1;
    int lookBudget_ = 0;
    bool lookSubmitted_ = false;

    HeldTap card_, note_;

    // The episode's summary and the menu: one press each per scene.
    std::uint64_t summarySeen_ = 0; // object id of the summary last counted
    std::uint64_t summaryLeft_ = 0; // object id of the summary whose button was pressed
    std::string sceneName_;
    int sceneSerial_ = 0;
    int playPressedIn_ = -1;
    bool slotChosen_ = false;       // the asked slot is selected and its panel closed
    bool slotPanelClosing_ = false; // its close button was pressed
    int episodesEnded_ = 0;
    // The summaries whose offer was pressed, and whose offer is settled (paid, or said it paid nothing).
    std::uint64_t offerPressed_ = 0;
    std::uint64_t offerSettled_ = 0;

    // The "no internet" dialog's Retry presses so far.
    int retried_ = 0;
};

} // namespace autoplay
