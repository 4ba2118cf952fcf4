/*
 * Feeds small JSON state graphs to a MotionGraph, changes triggers, parameters and time from
 * outside, and steps frames to see which state results. Setting a trigger or parameter moves
 * nothing by itself: transitions are taken during a frame, while JumpTo changes state at once. The
 * fixture records each StateChanged notice as from>to, so tests can check the order of moves as
 * well as the final state. The malformed-graph test needs no host because it only parses.
 */
#include "engine/display/MotionGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;

namespace {

class MotionGraphTest : public EngineTest {
protected:
    MotionGraph& Make(const char* json) {
        auto& graph = host.CreateObject("panel").Add<MotionGraph>();
        graph.SetGraph(MotionGraphData::FromJson(Json::parse(json)));
        // Subscribed after SetGraph, so changes holds only moves made once the graph is in place.
        graph.StateChanged().Subscribe(
            [this](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });
        return graph;
    }
    std::vector<std::string> changes;
};

TEST_F(MotionGraphTest, ATriggerMovesOnTheNextUpdateAndIsConsumed) {
    auto& graph = Make(R"({"states": [{"name": "Hidden"}, {"name": "Shown"}],
        "transitions": [{"from": "Hidden", "to": "Shown", "when": [{"trigger": "Show"}]},
                        {"from": "Shown", "to": "Hidden", "when": [{"trigger": "Hide"}]}]})");
    EXPECT_EQ(graph.StateName(), "Hidden") << "the first state is the entry when none is named";
    graph.FireTrigger("Show");
    EXPECT_EQ(graph.StateName(), "Hidden");
    StepFrames(1);
    EXPECT_EQ(graph.StateName(), "Shown");
    // Taking the transition uses the trigger up, so one Show causes one move.
    EXPECT_FALSE(graph.IsTriggerSet("Show"));

    graph.FireTrigger("Show"); // nothing leaves Shown on Show: it stays set for later
    StepFrames(3);
    EXPECT_TRUE(graph.IsTriggerSet("Show"));
    graph.FireTrigger("Hide");
    StepFrames(1);
    EXPECT_EQ(graph.StateName(), "Hidden");
    StepFrames(1); // the leftover Show is used now, one transition per frame
    EXPECT_EQ(graph.StateName(), "Shown");
    graph.FireTrigger("Hide");
    // Cleared before a frame could use it, so the graph stays in Shown and the list below has no
    // fourth entry.
    graph.ClearTrigger("Hide");
    StepFrames(2);
    EXPECT_EQ(changes, (std::vector<std::string>{"Hidden>Shown", "Shown>Hidden", "Hidden>Shown"}));
}

TEST_F(MotionGraphTest, ParameterConditionsAndAnyStateTransitionsThatDoNotRestartTheirState) {
    // A transition without "from" may be taken from any state. Conditions in one "when" list must
    // all hold, so Fast needs boost and a speed above 0.5.
    auto& graph = Make(R"({"entry": "Off", "states": [{"name": "Off"}, {"name": "On"}, {"name": "Fast"}],
        "transitions": [{"to": "On", "when": [{"int": "coin", "op": "==", "value": 1}]},
                        {"to": "Off", "when": [{"int": "coin", "op": "==", "value": 2}]},
                        {"from": "On", "to": "Fast", "when": [{"bool": "boost", "is": true}, {"float": "speed", "op": ">", "value": 0.5}]}]})");
    graph.SetIntParam("coin", 1);
    StepFrames(3);
    // coin stays 1 for three frames, yet On is entered once: an any-state transition is passed
    // over when its target is already the current state.
    EXPECT_EQ(changes, (std::vector<std::string>{"Off>On"}));
    graph.SetBoolParam("boost", true);
    graph.SetFloatParam("speed", 0.5);
    StepFrames(1);
    EXPECT_EQ(graph.StateName(), "On") << "0.5 is not above 0.5";
    graph.SetFloatParam("speed", 0.75);
    // The any-state move to On matches here too, but On is the current state, so the move to Fast
    // is taken.
    StepFrames(1);
    EXPECT_EQ(graph.StateName(), "Fast");
    StepFrames(1); // coin is still 1: from any state back to On
    EXPECT_EQ(graph.StateName(), "On");
    graph.SetIntParam("coin", 2);
    graph.SetBoolParam("boost", false);
    StepFrames(1);
    EXPECT_EQ(graph.StateName(), "Off");
    // A parameter that was never set reads as 0 or false instead of failing.
    EXPECT_EQ(graph.IntParam("never"), 0);
    EXPECT_FALSE(graph.BoolParam("never"));
}

TEST_F(MotionGraphTest, AnExitAfterTheStatesLengthWaitsForScaledTime) {
    auto& graph = Make(R"({"states": [{"name": "Opening", "length": 0.5}, {"name": "Open"}],
        "transitions": [{"from": "Opening", "to": "Open", "afterLength": true}]})");
    EXPECT_EQ(graph.StateLength(), 0.5);
    // Four frames of 0.1 s reach 0.4, short of the 0.5 length. The ten frames at time scale 0 add
    // nothing, and one more at scale 1 completes the wait.
    StepFrames(4, 0.1);
    EXPECT_EQ(graph.StateName(), "Opening");
    EXPECT_NEAR(graph.StateTime(), 0.4, 1e-9);
    host.SetTimeScale(0);
    StepFrames(10, 0.1);
    EXPECT_EQ(graph.StateName(), "Opening");
    host.SetTimeScale(1);
    StepFrames(1, 0.1);
    EXPECT_EQ(graph.StateName(), "Open");
    // State time starts again at 0 on entry, and the frame that made the move adds nothing to it.
    EXPECT_EQ(graph.StateTime(), 0);
    EXPECT_TRUE(graph.JumpTo("Opening"));
    // An unknown name is refused with false and leaves no entry in changes.
    EXPECT_FALSE(graph.JumpTo("Nowhere"));
    EXPECT_EQ(changes, (std::vector<std::string>{"Opening>Open", "Open>Opening"}));
}

TEST_F(MotionGraphTest, AnInactiveGraphHoldsItsStateAndParameters) {
    auto& graph = Make(R"({"states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"to": "B", "when": [{"int": "coin", "op": "!=", "value": 0}]}]})");
    graph.GetObject().Activate(false);
    graph.SetIntParam("coin", 1);
    // The parameter is accepted while the object is inactive but not acted on. It keeps its value,
    // so the first active frame moves to B.
    StepFrames(2);
    EXPECT_EQ(graph.StateName(), "A");
    graph.GetObject().Activate(true);
    StepFrames(1);
    EXPECT_EQ(graph.StateName(), "B");
}

TEST(MotionGraphDataTest, MalformedGraphsAreClearErrors) {
    // Each pair is a graph and a fragment that its error message must contain, which leaves the
    // rest of the wording free to change. Messages count states from 1, so a nameless first state
    // is reported as state 1.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "expected an object"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "named twice"},
        {R"({"states": [{}]})", "state 1 needs a text \"name\""},
        {R"({"entry": "B", "states": [{"name": "A"}]})", "entry state \"B\""},
        {R"({"states": [{"name": "A", "length": -1}]})", "length of 0 or more"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "C"}]})", "unknown state \"C\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "X", "to": "A"}]})", "unknown state \"X\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "when": [{"int": "n", "op": ">=", "value": 1}]}]})",
         "unknown comparison \">=\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "when": [{"bool": "b"}]}]})", "\"is\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "when": [{"speed": 1}]}]})", "no trigger, bool"},
    };
    for (const auto& [json, fragment] : cases) {
        try {
            MotionGraphData::FromJson(Json::parse(json));
            // Reached only when parsing did not throw, so a malformed graph that is accepted fails
            // the test instead of slipping through.
            ADD_FAILURE() << "accepted " << json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}

} // namespace
