#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/frontend/View.h"

namespace engine {

// Draws a View as plain lines for a terminal. A frame lists every screen with its elements in
// drawing order; controls that can be used carry the number they are chosen by ("[1] OK"), the
// others "[-]". Elements inside the topmost blocking group are set off under its name. What plays
// follows under "# playing", one line per clip ("music: theme", "sound: knock").
class TextRenderer {
public:
    static std::vector<std::string> Frame(const View& view);
    static std::string FrameText(const View& view); // the lines joined, each ending in a line break

    // One element on one line, without its number; line breaks in a text read " / ".
    static std::string Describe(const ViewElement& element);
    // A clip as it is heard: its channel ("sound" for none) and its name, "(silent)" when no one hears it.
    static std::string DescribeSound(const ViewSound& sound);
    // "[3] " for a numbered control, "[-] " for one that cannot be used now, "" for the rest.
    static std::string Marker(const ViewElement& element);
    // Numbers as a person reads them: "0.5", "3", "-2.25".
    static std::string Number(float value);
    // The text with control characters written as escapes ("\x1b", "\u0085"), so nothing shown or
    // echoed can steer the terminal.
    static std::string Printable(std::string_view text);
};

} // namespace engine
