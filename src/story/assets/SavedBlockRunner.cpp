#include "story/assets/SavedBlockRunner.h"

#include "engine/Log.h"
#include "engine/Object.h"

// Stand-in until the flowchart core is part of this build: no flowchart can resume anything yet.
bool SavedBlockRunner::CanResume(engine::Object&, const std::string& blockName) {
    engine::Log::Warning(engine::Log::Format("No flowchart core: block {0} cannot be resumed", blockName));
    return false;
}

void SavedBlockRunner::Resume(engine::Object&, const std::string&, int) {}
