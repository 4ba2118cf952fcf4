#pragma once
#include <string>
#include <vector>

#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/forks/ForkComponents.h"
#include "support/CurrentStory.h"
#include "support/TestCloud.h"

// Fork ids per episode index, as a slot's fork list holds them.
using ForkTable = std::vector<std::vector<std::string>>;

// One fork test against the slot of ForkFixture::SetTestedForks.
struct ForkCase {
    const char* name;
    std::string choice;
    int progress;
    bool taken;
    friend void PrintTo(const ForkCase& c, std::ostream* os) { *os << c.name; }
};

// Played in episode index 2; episode 0 took "a", episode 1 nothing, episode 2 "b" and "c".
inline const ForkTable kTestedForks{{"a"}, {}, {"b", "c"}};
inline const std::vector<ForkCase> kForkCases{
    {"FirstEpisodeSeenFromALaterOne", "a", 0, true},
    {"TakenInAnotherEpisodeOnly", "a", 2, false},
    {"CurrentEpisode", "b", 2, true},
    {"EpisodeWithNoForks", "c", 1, false},
    {"EpisodeBeyondTheList", "b", 3, false},
    {"NegativeEpisode", "b", -1, false},
    {"UnknownId", "zz", 0, false},
};

// A flowchart scene with a story made current the way the menu does ("QY_Cover", one open slot),
// its record saved to the cloud of user "u1", every cloud write recorded.
class ForkFixture : public StoryFlowchartFixture {
protected:
    ForkFixture() {
        Quillon::RegisterForkComponents();
        BindCurrentStory();
        cloud.db->ClearWrites();
    }

    PurchasedItems& Record() { return Player::GetOrCreatePurchasedItems("QY_Cover"); }
    PurchasedItems::StorySlot& Slot() { return Record().Slots->at(static_cast<std::size_t>(Record().SelectedIndex)); }
    StoryData& Hero() { return *Slot().Data; }

    void SetForks(const ForkTable& table, int progress) {
        Slot().Progress = progress;
        Slot().Forks.emplace();
        for (const auto& ids : table) {
            ::Forks entry;
            entry.forks = ids;
            Slot().Forks->push_back(entry);
        }
    }
    void SetTestedForks() { SetForks(kTestedForks, 2); }
    ForkTable Forks() {
        ForkTable table;
        if (Slot().Forks)
            for (const auto& entry : *Slot().Forks) table.push_back(entry.forks.value_or(std::vector<std::string>()));
        return table;
    }
    // Whole-record writes since the fixture was made.
    int Saves() const { return static_cast<int>(cloud.db->WritesAt("users/u1").size()); }

    // Runs a block to its end (or until it waits); `done` counts its completions.
    void Run(Quillon::Block& block) {
        flowchart->ExecuteBlock(&block, 0, [this] { ++done; });
        StepFrames(2);
    }

    TestCloud cloud{"u1"};
    int done = 0;
};
