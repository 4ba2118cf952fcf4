/*
 * Reads one typed line against a view and either answers at once (help, look, quit, a refusal, a
 * field picked) or queues a closure on the host and answers with its echo. Apply tries the forms
 * of a line in a fixed order and the first that fits wins, so moving a test changes what a line
 * means. Lines that start with a number go on to Choose, text goes to Type, and whatever touches
 * the model passes through Queue. The view is only a snapshot, so actions on a control are wrapped
 * by OnControl, which looks at the control again when they run.
 */
#include "engine/frontend/InputMapper.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/ViewReader.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"

namespace engine {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // A blank text has to leave here: substr throws when its start is npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class T>
bool ParseWhole(const std::string& text, T& value) {
    // The whole text must be used up: "12" parses, while "2nd" stops at the n and fails, as do an
    // empty text and a number too large for T.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The label a command's echo names a control by.
std::string Called(const ViewElement& e) { return TextRenderer::Marker(e) + TextRenderer::Describe(e); }

// Runs `use` on the control if it still exists and can be used when the input phase comes.
template <class T>
std::function<void()> OnControl(const ViewElement& e, std::function<void(T&)> use) {
    // The handle and the label are copied out now, since the element belongs to a view that may be
    // gone when the closure runs.
    return [control = e.control, label = Called(e), use = std::move(use)] {
        auto* target = dynamic_cast<T*>(control.Get());
        // A dialog that opened since the player looked covers the control now.
        if (!target || !ViewReader::IsUsable(*target) || ViewReader::Covered(Host::Current(), *target)) {
            Log::Warning("Front end: " + label + " can no longer be used; the command is dropped");
            return;
        }
        use(*target);
    };
}

} // namespace

InputMapper::InputMapper(Host& host) : host_(host), shared_(std::make_shared<Shared>()) {}

Event<>& InputMapper::Tapped() { return shared_->tapped; }

// Binding a name again keeps its place in the help. Apply tests numbers, help, look and quit
// before the bound keys, so a key of such a name is not reached; submit and clear come after them,
// so a key of that name takes over.
void InputMapper::BindKey(const std::string& name, const std::string& help, std::function<void()> action) {
    for (auto& key : shared_->keys)
        if (key.name == name) {
            key.help = help;
            key.action = std::move(action);
            return;
        }
    shared_->keys.push_back({name, help, std::move(action)});
}

InputMapper::Result InputMapper::Apply(const std::string& raw, const View& view) {
    // Only line ends are cut from `line`, which supplies a field's text with its spaces; the
    // trimmed `command` serves for recognising commands.
    std::string line = raw;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const std::string command = Trim(line);

    // This comes before the test of textNext_, so a blank line after picking a field is a tap and
    // the flag waits for the next line that is not blank.
    if (command.empty()) {
        return Queue("tap", [weak = std::weak_ptr<Shared>(shared_)] {
            if (auto shared = weak.lock()) shared->tapped.Raise();
        });
    }
    // The line after a field is picked by its number is that field's text, whatever it reads.
    if (std::exchange(textNext_, false)) {
        // The flag is spent even when the view has no focused field; the line is then read as an
        // ordinary command.
        if (const ViewElement* field = view.FocusedInput()) return Type(*field, line);
    }
    if (command.front() == '\'') {
        const ViewElement* field = view.FocusedInput();
        if (!field) return {Outcome::Rejected, "no field is being typed into"};
        // Text is taken from after the quote in the untrimmed line, so "'quit " types "quit " with
        // its trailing space.
        return Type(*field, line.substr(line.find('\'') + 1));
    }

    const auto space = command.find(' ');
    const std::string head = command.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : Trim(command.substr(space + 1));
    // A leading whole number makes the line a choice even while a field is focused: "2 eggs" goes
    // to control 2 with the argument "eggs", and "'2 eggs" types it.
    if (int number = 0; ParseWhole(head, number)) {
        const ViewElement* element = view.Choice(number);
        if (!element) return {Outcome::Rejected, "there is no [" + head + "]"};
        return Choose(*element, argument);
    }

    if (command == "help") return {Outcome::Help, Help()};
    if (command == "look") return {Outcome::Look, "look"};
    if (command == "quit") return {Outcome::Quit, "quit"};
    for (const auto& key : shared_->keys)
        if (key.name == command) {
            // The closure keeps the name, not the key, because the list may grow or be rebound
            // before it runs; the binding in force at that time is the one used.
            return Queue(command, [weak = std::weak_ptr<Shared>(shared_), name = command] {
                auto shared = weak.lock();
                if (!shared) return;
                for (const auto& k : shared->keys)
                    if (k.name == name && k.action) {
                        auto action = k.action; // it may bind keys anew while it runs
                        action();
                        return;
                    }
            });
        }
    const ViewElement* field = view.FocusedInput();
    if (command == "submit" || command == "clear") {
        if (!field) return {Outcome::Rejected, "no field is being typed into"};
        if (command == "submit")
            return Queue("submitted " + field->name,
                         OnControl<UiInput>(*field, [](UiInput& input) { input.Submit(); }));
        return Queue("cleared " + field->name, OnControl<UiInput>(*field, [](UiInput& input) { input.SetText(""); }));
    }
    // With a field focused, a word that matched nothing above becomes its text rather than a
    // refusal.
    if (field) return Type(*field, line);
    return {Outcome::Rejected, "unknown command \"" + command + "\" (help lists the keys)"};
}

// A `break` in the switch leads to the refusal at the end: a value given to a control that takes
// none, or a kind that cannot be chosen.
InputMapper::Result InputMapper::Choose(const ViewElement& e, const std::string& argument) {
    using Kind = ViewElement::Kind;
    switch (e.kind) {
    case Kind::Button:
        if (!argument.empty()) break;
        return Queue("pressed " + Called(e), OnControl<UiButton>(e, [](UiButton& button) { button.Click(); }));
    case Kind::Toggle:
        if (!argument.empty()) break;
        return Queue("pressed " + Called(e), OnControl<UiToggle>(e, [](UiToggle& toggle) { toggle.Click(); }));
    case Kind::Input:
        focused_ = e.objectId;
        if (argument.empty()) {
            // Nothing is queued here. The next line goes to the field that its own view reports as
            // focused, so that view has to reflect the pick.
            textNext_ = true;
            return {Outcome::Focused, "typing into " + e.name};
        }
        return Type(e, argument);
    case Kind::Slider: {
        float value = 0;
        // from_chars accepts "inf" and "nan" for a float, hence the finite test; a missing
        // argument fails to parse and is refused as well.
        if (!ParseWhole(argument, value) || !std::isfinite(value))
            return {Outcome::Rejected, "[" + std::to_string(e.number) + "] takes a number, as in \"" +
                                           std::to_string(e.number) + " " + TextRenderer::Number(e.min) + "\""};
        return Queue("set " + e.name + " to " + TextRenderer::Number(value),
                     OnControl<UiSlider>(e, [value](UiSlider& slider) { slider.SetValue(value); }));
    }
    case Kind::List: {
        int option = 0;
        // For a Link `value` is an index, and for a List `max` is the highest option. Options are
        // typed from 1 but set from 0: "3" passes when max is 4 and sets 2. With max 0 every
        // option is refused.
        if (!ParseWhole(argument, option) || option < 1 || option > static_cast<int>(e.max))
            return {Outcome::Rejected,
                    "[" + std::to_string(e.number) + "] takes an option from 1 to " + TextRenderer::Number(e.max)};
        return Queue("chose option " + std::to_string(option) + " of " + e.name,
                     OnControl<UiDropdown>(e, [option](UiDropdown& list) { list.SetValue(option - 1); }));
    }
    case Kind::Link: {
        if (!argument.empty()) break;
        const auto index = static_cast<std::size_t>(e.value);
        return Queue("pressed " + Called(e), OnControl<UiText>(e, [index](UiText& text) { text.PressLink(index); }));
    }
    case Kind::Text:
    case Kind::Picture:
    case Kind::Animation:
        break;
    }
    return {Outcome::Rejected, "[" + std::to_string(e.number) + "] takes no value"};
}

// The text replaces what the field held. The focus moves at once, while the text itself waits for
// the input phase.
InputMapper::Result InputMapper::Type(const ViewElement& field, const std::string& text) {
    focused_ = field.objectId;
    // The echo of a masked field names it only: what is typed there is nobody's to read.
    std::string message = field.masked ? "typed into " + field.name
                                       : "typed \"" + TextRenderer::Printable(text) + "\" into " + field.name;
    return Queue(std::move(message), OnControl<UiInput>(field, [text](UiInput& input) { input.SetText(text); }));
}

// Queued means accepted, not done: a control action can still be dropped, with a warning in the
// log, when it runs.
InputMapper::Result InputMapper::Queue(std::string message, std::function<void()> action) {
    host_.QueueInput(std::move(action));
    return {Outcome::Queued, std::move(message)};
}

std::string InputMapper::Help() const {
    std::string help = "Keys (type a command, then Enter):\n"
                       "  N          press button or toggle [N], or type into field [N]\n"
                       "  N VALUE    set slider [N], choose option VALUE of list [N], or type VALUE into field [N]\n"
                       "  Enter      tap (an empty line or a space)\n"
                       "  TEXT       becomes the text of the field being typed into; 'TEXT types a word that is a key\n"
                       "  submit     confirm the field being typed into\n"
                       "  clear      empty the field being typed into\n";
    for (const auto& key : shared_->keys) {
        std::string name = key.name;
        // Padding to 10 lines the help texts up with the fixed rows: "back" gets six spaces. A
        // longer name is kept whole and pushes its own text to the right.
        if (name.size() < 10) name.resize(10, ' ');
        help += "  " + name + " " + key.help + "\n";
    }
    help += "  look       show the whole screen\n"
            "  help       this list\n"
            "  quit       leave\n";
    return help;
}

} // namespace engine
