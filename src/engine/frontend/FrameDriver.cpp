/*
 * Steps the host by a fixed dt and presents the resulting frames to a script, a deciding function
 * or a person. The run loops share one cycle: read a view, apply input against it, step the host
 * so that queued input takes effect, then read again and print. Input has to be matched with the
 * view read before the step, since a control's number has meaning only in the view that showed it.
 * Each run starts its own Transcript, while control numbers and the picked field live in the
 * driver and carry over between runs.
 */
#include "engine/frontend/FrameDriver.h"

#include <charconv>
#include <chrono>
#include <ostream>
#include <thread>

#include "engine/Host.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/Transcript.h"

namespace engine {
namespace {

// Behind by more than this, the loop stops catching up and takes the present as its new pace.
constexpr double kMaxLag = 0.25;

// Accepts "wait 3"; "wait", "wait 3x" and "wait -1" answer false and go on to the mapper as
// ordinary commands. A refused count may still have been written to frames, so the caller must set
// it again.
bool ParseWait(const std::string& command, int& frames) {
    if (command.rfind("wait ", 0) != 0) return false;
    const std::string count = command.substr(5);
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), frames);
    return ec == std::errc() && end == count.data() + count.size() && frames >= 0;
}

void Print(const std::vector<std::string>& lines, std::ostream& out) {
    for (const auto& line : lines) out << line << "\n";
}

} // namespace

FrameDriver::Clock FrameDriver::Clock::Steady() {
    using Seconds = std::chrono::duration<double>;
    return {[] { return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count(); },
            [](double at) {
                // The clock counts in its own integer ticks, and fractional seconds do not convert
                // to those without an explicit cast.
                std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(at))));
            }};
}

FrameDriver::FrameDriver(Host& host, double step) : host_(host), step_(step > 0 ? step : 1.0 / 60), input_(host) {}

View FrameDriver::Read() const {
    // Works on a copy, so the field the player picked overrides the configured one for this read
    // only.
    ViewOptions options = options_;
    if (input_.FocusedInput() != 0) options.focusedInput = input_.FocusedInput();
    View view = ViewReader::Read(host_, options);
    numbers_.Apply(view);
    return view;
}

View FrameDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) host_.Step(step_);
    return Read();
}

void FrameDriver::Report(const InputMapper::Result& result, const View& view, std::ostream& out) const {
    switch (result.outcome) {
    case InputMapper::Outcome::Queued:
    case InputMapper::Outcome::Focused:
    case InputMapper::Outcome::Quit:
        out << "> " << result.message << "\n";
        break;
    case InputMapper::Outcome::Rejected:
        out << "! " << result.message << "\n";
        break;
    case InputMapper::Outcome::Help:
        // The help text ends in a line break already, so none is added.
        out << result.message;
        break;
    case InputMapper::Outcome::Look:
        out << TextRenderer::FrameText(view);
        break;
    }
}

bool FrameDriver::RunScript(const std::vector<std::string>& commands, std::ostream& out, int settleFrames,
                            const std::function<bool()>& finished, std::size_t* taken) {
    std::size_t used = 0;
    // Lets the loop count through the pointer whether or not the caller asked for the count.
    if (!taken) taken = &used;
    *taken = 0;
    Transcript transcript;
    Print(transcript.Next(Read()), out);
    // A run that is finished before its first command uses none of them, and taken stays 0.
    if (finished && finished()) return true;
    for (const auto& command : commands) {
        // Counted before it is applied, so quit and the command during which the run finishes are
        // included.
        ++*taken;
        int frames = 0;
        if (!ParseWait(command, frames)) {
            const View view = Read();
            const auto result = input_.Apply(command, view);
            Report(result, view, out);
            if (result.outcome == InputMapper::Outcome::Quit) return false;
            // With settleFrames at 0 no frame passes here, and the queued action waits for a later
            // command that steps one.
            frames = settleFrames;
        }
        for (int i = 0; i < frames; ++i) {
            host_.Step(step_);
            if (scriptPace_ > 0) std::this_thread::sleep_for(std::chrono::duration<double>(scriptPace_));
            Print(transcript.Next(Read()), out);
            if (finished && finished()) return true;
        }
    }
    return false;
}

int FrameDriver::RunUnattended(const Decider& decide, std::ostream& out) {
    Transcript transcript;
    View view = Read();
    while (true) {
        const PlayerMove move = decide(view);
        // A stop with frameShown off skips the transcript altogether, so what changed in its last
        // frame goes unprinted.
        if (move.kind != PlayerMove::Kind::Stop || move.frameShown) Print(transcript.Next(view), out);
        Print(move.notes, out);
        switch (move.kind) {
        case PlayerMove::Kind::Stop:
            if (move.wholeFrame) out << TextRenderer::FrameText(view);
            return move.exitCode;
        case PlayerMove::Kind::Tap:
            // An empty line is what the mapper takes for a tap.
            input_.Apply("", view);
            break;
        case PlayerMove::Kind::Press: {
            const ViewElement* control = nullptr;
            for (const auto& screen : view.screens)
                for (const auto& element : screen.elements)
                    if (!control && element.objectId == move.control && element.number > 0) control = &element;
            // Builds the line a person would type: control 3 with the text "abc" becomes "3 abc",
            // and without text just "3".
            if (control)
                input_.Apply(std::to_string(control->number) + (move.text.empty() ? "" : " " + move.text), view);
            else out << "! the control to press (object " << move.control << ") cannot be used now\n";
            break;
        }
        case PlayerMove::Kind::Wait:
            break;
        }
        host_.Step(step_);
        if (scriptPace_ > 0) std::this_thread::sleep_for(std::chrono::duration<double>(scriptPace_));
        view = Read();
    }
}

void FrameDriver::RunInteractive(LineSource& in, std::ostream& out, const Clock& clock,
                                 const std::function<bool()>& finished) {
    View shown = Read();
    Transcript transcript;
    auto show = [&](const View& view) {
        if (verbose_) out << TextRenderer::FrameText(view);
        else Print(transcript.Next(view), out);
        out << std::flush;
        const ViewElement* field = view.FocusedInput();
        // Set again with each view shown, so echo comes back as soon as typing no longer goes to a
        // masked field.
        in.SetEcho(!(field && field->masked));
    };
    show(shown);
    double next = clock.now();
    while (!(finished && finished())) {
        while (auto line = in.Poll()) {
            // What was typed answers the frame on screen, not one the player has not seen yet.
            const auto result = input_.Apply(*line, shown);
            Report(result, shown, out);
            if (result.outcome == InputMapper::Outcome::Quit) {
                // The run may end while a masked field has echo off, and the terminal must not be
                // left that way.
                in.SetEcho(true);
                return;
            }
        }
        // At the end of the input the last commands still get their frame, then the run ends.
        const bool ending = in.Ended();

        host_.Step(step_);
        View view = Read();
        if (view != shown) {
            show(view);
            shown = std::move(view);
        }
        if (ending) break;

        next += step_;
        const double now = clock.now();
        // With next at 10.0 and now at 10.3 the lag is over the limit, so the pace restarts at
        // 10.3 instead of running 18 frames in a burst at 60 per second. At 10.1 the schedule
        // stands, and frames follow without sleep until they have caught up.
        if (now - next > kMaxLag) next = now;
        else clock.sleepUntil(next);
    }
    in.SetEcho(true);
}

} // namespace engine
