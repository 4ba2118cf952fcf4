#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/frontend/View.h"

namespace engine {

class Host;
class UiText;

// How rich text and focus read.
struct ViewOptions {
    // Inline picture N of a text's sprite set is shown as "(name)"; unnamed ones as "(picture N)".
    std::map<int, std::string> spriteMarks{{0, "coin"}, {1, "energy"}};
    // The input field typed text goes to; when it is not a usable field, the first usable one is.
    std::uint64_t focusedInput = 0;
};

// Collects what a person would see in the loaded scenes: visible elements in drawing order (scenes in
// load order, each depth first in sibling order, components in the order they were added), grouped
// under the top-level object they belong to. An element is visible when its object is active, its
// component enabled, and neither its interface groups' alpha nor its own colour's alpha is zero.
// What is heard is every enabled sound source on an active object that plays a clip now, and every
// one-shot still sounding on one. Reading changes nothing, and the same model always reads the same.
class ViewReader {
public:
    static View Read(const Host& host, const ViewOptions& options = ViewOptions());

    // A text as a terminal shows it: tags stripped, inline pictures as readable marks, link regions
    // as "[[...]]".
    static std::string ReadableText(const UiText& text, const ViewOptions& options = ViewOptions());

    // Whether a control (button, toggle, input, slider, list) takes a press or a value now.
    static bool IsUsable(const Component& control);
    // Whether the topmost blocking group covers the control, so it takes no input while that is open.
    static bool Covered(const Host& host, const Component& control);
};

} // namespace engine
