#pragma once
#include <string>

#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/say/WaitUntilMouseClick.h"
#include "support/CurrentStory.h"
#include "support/TestCloud.h"

// A flowchart scene playing the story "QY_Cover" (one open slot) for user "u1", every cloud write
// recorded, and taps driven by the test.
class StoryFlowFixture : public StoryFlowchartFixture {
protected:
    StoryFlowFixture() {
        BindCurrentStory();
        WaitUntilMouseClick::AnyPressed = [this] { return pressed; };
        cloud.db->ClearWrites();
    }

    PurchasedItems& Record() { return Player::GetOrCreatePurchasedItems("QY_Cover"); }
    PurchasedItems::StorySlot& Slot() { return Record().Slots->at(static_cast<std::size_t>(Record().SelectedIndex)); }
    StoryData& Hero() { return *Slot().Data; }
    // Whole-record writes since the fixture was made.
    int Saves() const { return static_cast<int>(cloud.db->WritesAt("users/u1").size()); }

    // Steps `seconds` of time in frames of 0.1 s.
    void Advance(double seconds) { StepFrames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
    void Tap() {
        pressed = true;
        StepFrames(1, 0.1);
        pressed = false;
    }

    TestCloud cloud{"u1"};
    bool pressed = false;
    int done = 0;
};
