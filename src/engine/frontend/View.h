#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

// One thing a person sees on the interface, as a front end shows it. Controls (buttons, toggles,
// input fields, sliders, lists) stand for their whole subtree: their label and picture are theirs,
// not separate elements.
struct ViewElement {
    // Link: one link of a text that takes presses; `text` is its address, `value` its place among the
    // text's links.
    enum class Kind { Text, Picture, Button, Toggle, Input, Slider, List, Animation, Link };

    Kind kind = Kind::Text;
    std::uint64_t objectId = 0;
    std::string name;          // the object's name
    std::string path;          // names from the screen's root down, "Canvas/Dialog/Title"
    std::string text;          // texts: plain text; controls: label; inputs: what the field shows;
                               // animations: the clips playing, ", " between them
    std::string picture;       // sprite name of the picture (controls: the first one they show)
    bool usable = false;       // controls: can be used now
    bool on = false;           // toggles
    bool masked = false;       // inputs whose text is hidden
    bool focused = false;      // the input that typed text goes to
    bool onTop = false;        // inside the topmost blocking group
    bool ticking = false;      // texts that change by themselves (a countdown)
    float value = 0;           // sliders; lists: the chosen option (0-based)
    float min = 0, max = 0;    // sliders; lists: max is the option count
    int number = 0;            // the number it is chosen by (usable controls), else 0
    Handle<Component> control; // the control, for input; not part of what is seen

    // Buttons, toggles, fields, sliders and lists: what a person can use.
    bool IsControl() const { return kind != Kind::Text && kind != Kind::Picture && kind != Kind::Animation; }

    friend bool operator==(const ViewElement& a, const ViewElement& b) {
        // A ticking text's new value alone is no new sight.
        return a.kind == b.kind && a.objectId == b.objectId && a.name == b.name && a.path == b.path &&
               (a.text == b.text || (a.ticking && b.ticking)) && a.ticking == b.ticking && a.picture == b.picture &&
               a.usable == b.usable && a.on == b.on && a.masked == b.masked && a.focused == b.focused &&
               a.onTop == b.onTop && a.value == b.value && a.min == b.min && a.max == b.max && a.number == b.number;
    }
};

// The visible elements below one top-level object of a loaded scene, in drawing order.
struct ViewScreen {
    std::string scene;
    std::string name;
    std::uint64_t objectId = 0;
    std::vector<ViewElement> elements;

    friend bool operator==(const ViewScreen&, const ViewScreen&) = default;
};

// A panel is a direct child of a screen's root or any object with an active interface group: the
// unit that opens and closes as a whole in a transcript.
struct ViewPanel {
    std::string name;
    std::uint64_t objectId = 0;

    friend bool operator==(const ViewPanel&, const ViewPanel&) = default;
};

// One clip a source plays at this moment. Looping music and ambience name their source's channel;
// everything else (one-shots, a source without a channel) is a sound.
struct ViewSound {
    std::string channel; // "music", "ambience", ...; empty for a sound
    std::string clip;
    bool silent = false; // playing, but at no volume the listener hears

    friend bool operator==(const ViewSound&, const ViewSound&) = default;
};

// What a person would see at one moment: screens in drawing order, the numbered controls, the panels
// showing, and the topmost blocking group when one covers the rest; and what they would hear.
struct View {
    std::uint64_t frame = 0;
    std::vector<ViewScreen> screens;
    std::vector<ViewPanel> panels; // in drawing order
    std::string topName;           // the topmost blocking group's object, empty when none
    std::uint64_t topObjectId = 0;
    std::vector<ViewSound> sounds; // sources in scene order, each source's own clip before its one-shots

    // The control chosen by `number` (1-based), or null.
    const ViewElement* Choice(int number) const {
        for (const auto& screen : screens)
            for (const auto& element : screen.elements)
                if (number > 0 && element.number == number) return &element;
        return nullptr;
    }
    int ChoiceCount() const {
        int count = 0;
        for (const auto& screen : screens)
            for (const auto& element : screen.elements)
                if (element.number > 0) ++count;
        return count;
    }
    const ViewElement* FocusedInput() const {
        for (const auto& screen : screens)
            for (const auto& element : screen.elements)
                if (element.focused) return &element;
        return nullptr;
    }

    // Same sight and sound, whatever the frame.
    friend bool operator==(const View& a, const View& b) {
        return a.screens == b.screens && a.panels == b.panels && a.topName == b.topName &&
               a.topObjectId == b.topObjectId && a.sounds == b.sounds;
    }
};

} // namespace engine
