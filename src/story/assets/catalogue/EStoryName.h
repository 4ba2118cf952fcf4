#pragma once
#include <optional>
#include <string>

// The stories. A value's number is the story's id; its name keys the story's cloud price node and its
// authoring folder.
enum class EStoryName { QY = 0, JV = 1, ZUK = 2, WQ = 3, KJ = 4, VZ = 5 };

// The name of a story value ("QY" for 0); empty for a number that names no story.
inline std::string ToName(EStoryName story) {
    switch (story) {
    case EStoryName::QY:
        return "QY";
    case EStoryName::JV:
        return "JV";
    case EStoryName::ZUK:
        return "ZUK";
    case EStoryName::WQ:
        return "WQ";
    case EStoryName::KJ:
        return "KJ";
    case EStoryName::VZ:
        return "VZ";
    }
    return {};
}
