#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/frontend/ControlNumbers.h"
#include "engine/frontend/InputMapper.h"
#include "engine/frontend/LineSource.h"
#include "engine/frontend/PlayerMove.h"
#include "engine/frontend/View.h"
#include "engine/frontend/ViewReader.h"

namespace engine {

class Host;

// Runs a host for a front end at a fixed step (Game Loop): every frame gets the same dt, whether the
// frames are paced by a real clock (a person playing) or stepped as fast as they go (scripts, tests).
class FrameDriver {
public:
    // Paces interactive frames; seconds on any steady scale.
    struct Clock {
        std::function<double()> now;
        std::function<void(double)> sleepUntil;
        static Clock Steady(); // the machine's steady clock
    };

    explicit FrameDriver(Host& host, double step = 1.0 / 60);

    InputMapper& Input() { return input_; }
    ViewOptions& Options() { return options_; }
    double StepSeconds() const { return step_; }

    // What is seen now, with typing going to the field the player picked; a control keeps its number
    // from one read to the next while it stays on screen.
    View Read() const;
    // Steps `frames` frames, then reads the view.
    View StepFrames(int frames);

    // Plays commands unattended and writes the transcript: what changed, after each command and the
    // frames it lets pass ("wait N" lets N frames pass; every other command is applied and then
    // `settleFrames` pass). Commands echo as "> ...", refusals as "! ...". Stops at "quit", or after
    // the frame in which `finished` first answers true; answers whether `finished` ended it. `taken`,
    // when given, counts the commands used (quit included), so a later run can go on with the rest.
    bool RunScript(const std::vector<std::string>& commands, std::ostream& out, int settleFrames = 1,
                   const std::function<bool()>& finished = {}, std::size_t* taken = nullptr);
    // Real seconds each scripted frame takes at least. Frames stepped flat out can outrun work on
    // other threads (a loopback request, a worker), so a script that plays the real game gives them
    // time; 0 (the default) steps as fast as it can.
    void SetScriptPace(double seconds) { scriptPace_ = seconds > 0 ? seconds : 0; }

    // Looks at each frame and answers one move (Strategy): the unattended player.
    using Decider = std::function<PlayerMove(const View&)>;
    // Plays unattended: each frame the decider sees the view first, then the transcript gets what
    // changed and the move's notes, the move is applied through the same input a person uses (a tap,
    // or a press of the control whose object the move names), and the next frame is stepped, paced
    // like a script. Runs until the decider stops; answers the stop's exit code. A stop may leave its
    // frame out of the transcript, as a player who leaves the moment a tap is taken never sees what
    // follows it.
    int RunUnattended(const Decider& decide, std::ostream& out);

    // Plays interactively: whenever the view changes it prints what changed (as a script's transcript
    // does: panels, texts and pictures shown anew, the buttons when they change; "look" prints the
    // whole screen), or, verbose, the whole frame; and applies each line typed to the frame last
    // printed, until "quit", the end of the input (after one more frame), or `finished` answers true.
    // While typing goes to a masked field the terminal's echo is off.
    void RunInteractive(LineSource& in, std::ostream& out, const Clock& clock = Clock::Steady(),
                        const std::function<bool()>& finished = {});
    // Interactive frames print whole, not only what changed.
    void SetVerbose(bool verbose) { verbose_ = verbose; }

private:
    void Report(const InputMapper::Result& result, const View& view, std::ostream& out) const;

    Host& host_;
    double step_;
    double scriptPace_ = 0;
    bool verbose_ = false;
    ViewOptions options_;
    InputMapper input_;
    mutable ControlNumbers numbers_; // reading keeps the numbers the player has seen
};

} // namespace engine
