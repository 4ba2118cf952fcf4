#pragma once
#include <string>

namespace engine {
class Object;
}

// The one place where the current story hands its save point to the scene's flowchart: the saved
// block, resumed from the saved command's item id.
class SavedBlockRunner {
public:
    // Whether the flowchart on this object has a block of that name that could be resumed.
    static bool CanResume(engine::Object& flowchart, const std::string& blockName);
    // Runs the block from the command with that item id (from its first command, with a warning, when
    // the id no longer exists), with no completion action.
    static void Resume(engine::Object& flowchart, const std::string& blockName, int savedItemId);
};
