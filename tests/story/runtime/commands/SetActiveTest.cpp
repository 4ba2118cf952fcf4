/*
 * Checks that SetActive switches its target object on or off and lets the block continue, even
 * when the target is missing. Make puts a command into a block of its own, the test fills in its
 * target and state, and Run executes that block with a trace behind the command.
 */
#include "story/runtime/commands/SetActive.h"

#include <gtest/gtest.h>

#include <any>

#include "story/runtime/StoryFlowchartFixture.h"

using namespace Quillon;

namespace {

class SetActiveTest : public StoryFlowchartFixture {
protected:
    // Runs the command and a trace; true when the block went on.
    bool Run(SetActive& command) {
        // The trace is appended behind the command, so it is reached only if the command lets the
        // block go on. Call this once per command: a second call would add a second trace, and the
        // journal would no longer equal {"after"}.
        Block& block = *command.ParentBlock();
        block.AddCommand<TraceCommand>(journal, "after");
        journal.clear();
        flowchart->ExecuteBlock(&block);
        return journal == std::vector<std::string>{"after"};
    }
    SetActive& Make() {
        return flowchart->AddBlock("Set" + std::to_string(flowchart->NextItemId())).AddCommand<SetActive>();
    }
};

TEST_F(SetActiveTest, ActivatesOrDeactivatesALiteralOrAVariablesObject) {
    engine::Object& door = host.CreateObject("Door");
    SetActive& close = Make();
    // The door is closed first, so the variable-driven command below has a real change to make.
    close.LoadData(&door, false);
    EXPECT_TRUE(Run(close));
    EXPECT_FALSE(door.IsActiveSelf());

    auto& target = flowchart->AddVariable<GameObjectVariable>("target", door.GetHandle());
    auto& open = flowchart->AddVariable<BooleanVariable>("open", true);
    SetActive& reopen = Make();
    reopen._targetGameObject.ref = target.GetHandle<GameObjectVariable>();
    reopen.activeState.ref = open.GetHandle<BooleanVariable>();
    EXPECT_TRUE(Run(reopen));
    EXPECT_TRUE(door.IsActiveSelf());
    EXPECT_EQ(reopen.GetSummary(), "target = open");
}

TEST_F(SetActiveTest, AMissingOrDestroyedTargetIsLoggedAndTheBlockGoesOn) {
    EXPECT_TRUE(Run(Make()));
    EXPECT_TRUE(log.Mentions("the target object is missing"));

    engine::Object& gone = host.CreateObject("Gone");
    SetActive& late = Make();
    late.LoadData(&gone, true);
    gone.Destroy();
    // Without clearing, the message from the first command would satisfy the check for the
    // destroyed target.
    log.Clear();
    EXPECT_TRUE(Run(late));
    EXPECT_TRUE(log.Mentions("the target object is missing"));
}

TEST_F(SetActiveTest, TheImportersSetterWantsAnObjectAndAState) {
    engine::Object& lamp = host.CreateObject("Lamp");
    SetActive& command = Make();
    // std::any keeps the exact type, so the first value is an engine::Object* and the second a
    // bool.
    command.LoadData(std::vector<std::any>{&lamp, false});
    EXPECT_EQ(command._targetGameObject.val.Get(), &lamp);
    EXPECT_FALSE(command.activeState.val);

    // The name of the lamp is no substitute for a pointer to it, so this call is refused and the
    // earlier target stays.
    command.LoadData(std::vector<std::any>{std::string("Lamp"), true});
    EXPECT_TRUE(log.Mentions("expected a target object and a state"));
    EXPECT_EQ(command._targetGameObject.val.Get(), &lamp) << "a bad call changes nothing";
}

} // namespace
