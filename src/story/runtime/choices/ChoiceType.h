#pragma once

namespace Skein {

// Kind of a choice row of a story script. The numbers are stored in scene documents (the look
// commands the importer writes keep them), so they never change.
enum class ChoiceType {
    UNKNOWN = 0,
    NONE = 1,
    MENU = 2,
    CLOTH = 3,
    HAIR = 4,
    JEWELRY = 5,
    TIME = 6,
    ROOM = 7,
};

} // namespace Skein
