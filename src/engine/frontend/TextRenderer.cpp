/*
 * Turns a View into terminal lines without changing it or keeping state between calls. Frame walks
 * screens and their elements in the order the View holds them, putting Marker's number in front of
 * Describe's wording, and ends with the sounds. FrameText joins those lines into one string. The
 * numbers come ready in the View, so what is printed matches what View::Choice looks up.
 */
#include "engine/frontend/TextRenderer.h"

#include <cstdio>

namespace engine {
namespace {

// Gives at least one line, even for empty text, and a final break adds an empty one: "a\r\nb\n"
// becomes "a", "b", "".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// The separator depends on what is already written, so leading empty lines vanish while inner ones
// stay: "\nA\n\nB" reads "A /  / B".
std::string OneLine(const std::string& text) {
    std::string out;
    for (const auto& line : SplitLines(text)) {
        if (!out.empty()) out += " / ";
        out += TextRenderer::Printable(line);
    }
    return out;
}

// What a control is called on screen: its label, else its picture, else its object's name.
std::string Caption(const ViewElement& e) {
    if (!e.text.empty()) return OneLine(e.text);
    if (!e.picture.empty()) return "(" + e.picture + ")";
    return e.name;
}

} // namespace

std::string TextRenderer::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char escape[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters without this cast, breaking UTF-8 text.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // C1 controls, U+0080 to U+009F.
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(text[++i]));
            // The second byte equals the code point (0xc2 0x85 is U+0085); it was stepped over
            // above so it isn't copied as well.
            out += escape;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string TextRenderer::Number(float value) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros, which hides float rounding: 0.1f
    // prints "0.1". A million prints "1e+06".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string TextRenderer::Marker(const ViewElement& e) {
    if (!e.IsControl()) return "";
    // Number 0 also marks a usable control that lies beneath a blocking group.
    return e.number > 0 ? "[" + std::to_string(e.number) + "] " : "[-] ";
}

std::string TextRenderer::Describe(const ViewElement& e) {
    using Kind = ViewElement::Kind;
    switch (e.kind) {
    case Kind::Text:
        return OneLine(e.text);
    case Kind::Picture:
        return "(picture " + e.picture + ")";
    case Kind::Button:
        return Caption(e);
    case Kind::Toggle:
        return std::string(e.on ? "[x] " : "[ ] ") + Caption(e);
    case Kind::Input:
        // A masked field's text already arrives as asterisks from ViewReader.
        return e.name + ": \"" + OneLine(e.text) + "\"" + (e.focused ? " <- typing" : "");
    case Kind::Slider:
        return (e.text.empty() ? e.name : OneLine(e.text)) + ": " + Number(e.value) + " (" + Number(e.min) + " to " +
               Number(e.max) + ")";
    case Kind::List:
        // The value is 0-based: 2 with five options reads "(3 of 5)".
        return e.name + ": " + OneLine(e.text) + " (" + Number(e.value + 1) + " of " + Number(e.max) + ")";
    case Kind::Animation:
        return "animation: " + e.text;
    case Kind::Link:
        return "link: " + e.text;
    }
    return "";
}

std::string TextRenderer::DescribeSound(const ViewSound& sound) {
    return (sound.channel.empty() ? std::string("sound") : sound.channel) + ": " + sound.clip +
           (sound.silent ? " (silent)" : "");
}

std::vector<std::string> TextRenderer::Frame(const View& view) {
    std::vector<std::string> lines{"== frame " + std::to_string(view.frame) + " =="};
    for (const auto& screen : view.screens) {
        lines.push_back("# " + screen.name + " (" + screen.scene + ")");
        // Starts afresh for each screen, so a group's heading is repeated wherever a new run of
        // its elements begins.
        bool inTop = false;
        for (const auto& e : screen.elements) {
            if (e.onTop && !inTop) lines.push_back("  | " + view.topName + ", on top:");
            inTop = e.onTop;
            const std::string indent = e.onTop ? "  |   " : "  ";
            if (e.kind == ViewElement::Kind::Text) {
                for (const auto& line : SplitLines(e.text)) lines.push_back(indent + line);
            } else {
                lines.push_back(indent + Marker(e) + Describe(e));
            }
        }
    }
    if (view.screens.empty()) lines.push_back("(nothing shown)");
    if (!view.sounds.empty()) {
        lines.push_back("# playing");
        for (const auto& sound : view.sounds) lines.push_back("  " + DescribeSound(sound));
    }
    return lines;
}

std::string TextRenderer::FrameText(const View& view) {
    std::string out;
    for (const auto& line : Frame(view)) out += line + "\n";
    return out;
}

} // namespace engine
