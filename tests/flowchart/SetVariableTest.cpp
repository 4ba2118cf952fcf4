/*
 * Runs a block of two commands, an addition to an integer variable and a trace, to show who lets
 * the block move on once the variable has changed. With SetVariable::Recorded unset or throwing,
 * the trace is there as soon as ExecuteBlock returns. With a working callback, the block waits
 * until Continue is called on the command the callback was given.
 */
#include "flowchart/SetVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flowchart/FlowchartFixture.h"
#include "flowchart/Variable.h"

using namespace Quillon;

namespace {

class SetVariableCoreTest : public FlowchartFixture {
protected:
    // A block that adds 2 to `points`, then a trace.
    Block& AddTwo(IntegerVariable& points) {
        Block& block = flowchart->AddBlock("Set");
        // The addition comes first, so an "after" in the journal proves that the block got past
        // it.
        block.AddCommand<SetVariable>().LoadData(SetOperator::Add, &points, 2);
        block.AddCommand<TraceCommand>(journal, "after");
        return block;
    }
};

TEST_F(SetVariableCoreTest, WithNoRecordBoundTheChangeStaysInTheFlowchartAndTheBlockGoesOn) {
    auto& points = flowchart->AddVariable<IntegerVariable>("points", 3);
    flowchart->ExecuteBlock(&AddTwo(points));
    EXPECT_EQ(points.value, 5);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

TEST_F(SetVariableCoreTest, TheBoundRecordSeesTheChangedVariableAndDecidesWhenTheBlockGoesOn) {
    auto& points = flowchart->AddVariable<IntegerVariable>("points", 3);
    std::vector<std::string> seen;
    SetVariable* held = nullptr;
    // Called after the addition, so 3 + 2 arrives as "points=5". The callback keeps the command's
    // address instead of continuing, which leaves the block waiting.
    SetVariable::Recorded = [&](SetVariable& command, const Variable& changed) {
        seen.push_back(changed.key + "=" + changed.ToText());
        held = &command;
    };
    flowchart->ExecuteBlock(&AddTwo(points));
    EXPECT_EQ(seen, std::vector<std::string>{"points=5"});
    EXPECT_TRUE(journal.empty());
    held->Continue();
    StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

TEST_F(SetVariableCoreTest, ARecordThatThrowsIsLoggedAndTheBlockGoesOn) {
    auto& points = flowchart->AddVariable<IntegerVariable>("points", 3);
    SetVariable::Recorded = [](SetVariable&, const Variable&) { throw std::runtime_error("no catalogue"); };
    flowchart->ExecuteBlock(&AddTwo(points));
    EXPECT_TRUE(log.Mentions("SetVariable error no catalogue"));
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

} // namespace
