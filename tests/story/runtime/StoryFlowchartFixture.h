#pragma once
#include "flowchart/FlowchartFixture.h"
#include "story/StoryComponents.h"

// The flowchart fixture with every story type registered and the game's side of the flowchart
// bound, as the game has them.
class StoryFlowchartFixture : public FlowchartFixture {
protected:
    StoryFlowchartFixture() { RegisterStory(); }
};
