#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What an unattended player does in one frame: nothing, a tap, a press of one control, or leaving.
// Controls are named by their object, never by the number a frame gives them, since the numbering
// shifts whenever another control comes or goes.
struct PlayerMove {
    enum class Kind { Wait, Tap, Press, Stop };

    Kind kind = Kind::Wait;
    std::uint64_t control = 0;      // Press: the object id of the control
    std::string text;               // Press on an input field: what is typed into it
    std::vector<std::string> notes; // lines for the transcript, printed as they stand, before the move
    int exitCode = 0;               // Stop: how the run ends
    bool frameShown = true;         // Stop: whether the frame it was decided on goes to the transcript first
    bool wholeFrame = false;        // Stop: print everything on show after the notes (a run that is stuck)

    static PlayerMove Wait() { return {}; }
    static PlayerMove Tap(std::string note) {
        PlayerMove move;
        move.kind = Kind::Tap;
        move.notes.push_back(std::move(note));
        return move;
    }
    static PlayerMove Press(std::uint64_t control, std::vector<std::string> notes) {
        PlayerMove move;
        move.kind = Kind::Press;
        move.control = control;
        move.notes = std::move(notes);
        return move;
    }
    // Types `text` into the input field `field`, as a person typing there does.
    static PlayerMove Type(std::uint64_t field, std::string text, std::vector<std::string> notes) {
        PlayerMove move = Press(field, std::move(notes));
        move.text = std::move(text);
        return move;
    }
    static PlayerMove Stop(int exitCode, std::vector<std::string> notes) {
        PlayerMove move;
        move.kind = Kind::Stop;
        move.exitCode = exitCode;
        move.notes = std::move(notes);
        return move;
    }
};

} // namespace engine
