#pragma once

namespace engine {

// Where content sits in a rectangle (a text's lines, a layout's children); kept as data for the front end.
enum class UiAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace engine
