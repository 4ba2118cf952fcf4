#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/frontend/View.h"

namespace engine {

class Host;

// Turns a typed command into actions on the model (Command). Every action that touches the model is
// queued on the host's input phase, so it lands at the start of the next frame as a real press would;
// a control that is gone or cannot be used by then is left alone. Commands:
//   N            press button or toggle N, or pick input field N: the next line is its text
//   N VALUE      set slider N, choose option VALUE (1-based) of list N, or type VALUE into field N
//   Enter, space tap: the game binds Tapped to its tap-to-continue
//   TEXT         becomes the text of the field being typed into ('TEXT types a word that is a key)
//   submit, clear, look, help, quit, and keys the game binds (BindKey), such as "back"
class InputMapper {
public:
    enum class Outcome { Queued, Focused, Help, Look, Quit, Rejected };
    struct Result {
        Outcome outcome = Outcome::Rejected;
        // What was done, fit to print: it never holds what was typed into a masked field.
        std::string message;
    };

    explicit InputMapper(Host& host);
    InputMapper(const InputMapper&) = delete; // queued actions refer to its state
    InputMapper& operator=(const InputMapper&) = delete;

    // Raised in the input phase of the frame after a tap.
    Event<>& Tapped();
    // A named key with its line in the help; binding a name again replaces it.
    void BindKey(const std::string& name, const std::string& help, std::function<void()> action);

    // Applies one command against the view the person is looking at.
    Result Apply(const std::string& line, const View& view);
    // The field chosen to type into (object id), 0 while none was picked.
    std::uint64_t FocusedInput() const { return focused_; }
    std::string Help() const;

private:
    struct Key {
        std::string name, help;
        std::function<void()> action;
    };
    struct Shared {
        Event<> tapped;
        std::vector<Key> keys;
    };

    Result Choose(const ViewElement& element, const std::string& argument);
    Result Type(const ViewElement& field, const std::string& text);
    Result Queue(std::string message, std::function<void()> action);

    Host& host_;
    std::shared_ptr<Shared> shared_; // queued actions hold it weakly, so the mapper may go first
    std::uint64_t focused_ = 0;
    bool textNext_ = false; // a field was just picked: the next line is its text
};

} // namespace engine
