/*
 * Checks that CheckMenuChoiceCommand writes to a boolean flowchart variable whether the slot's
 * current episode took a given fork, so that an ordinary If can branch on it. Each case runs the
 * command followed by an If in one block, then reads both the variable and the journal. The
 * command just reads the forks, so no save is expected.
 */
#include "story/runtime/forks/CheckMenuChoiceCommand.h"

#include <gtest/gtest.h>

#include "flowchart/End.h"
#include "flowchart/VariableCondition.h"
#include "story/runtime/ForkFixture.h"

using namespace Quillon;

namespace {

class CheckMenuChoiceCommandTest : public ForkFixture {};

// Main: CheckMenuChoice(id), If check == True "yes" End, "after".
TEST_F(CheckMenuChoiceCommandTest, PutsWhetherTheCurrentEpisodeTookTheForkIntoCheck) {
    struct Case {
        const char* name;
        std::string id;
        int progress; // the slot's episode index
        bool expected;
    };
    for (const Case& c :
         {Case{"TakenInTheCurrentEpisode", "b", 2, true}, Case{"TakenInAnEarlierEpisodeOnly", "a", 2, false},
          Case{"FirstEpisode", "a", 0, true}, Case{"NoForkListForTheEpisodeYet", "b", 3, false}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        SetForks(kTestedForks, c.progress);
        // The cases share one flowchart, so the variable is added in the first pass and found
        // again in the later ones.
        auto* check = flowchart->GetVariable<BooleanVariable>(CheckMenuChoiceCommand::varName);
        if (!check) check = &flowchart->AddVariable<BooleanVariable>(CheckMenuChoiceCommand::varName, !c.expected);
        // Starts at the opposite of the expected value, so a command that leaves the variable
        // untouched fails in every case.
        check->value = !c.expected;

        Block& main = flowchart->AddBlock(c.name);
        main.AddCommand<CheckMenuChoiceCommand>().LoadData(c.id);
        auto& branch = main.AddCommand<If>();
        AnyVariableAndDataPair pair;
        pair.variable = check->GetHandle<Variable>();
        pair.data.booleanData.val = true;
        branch.LoadData(pair, CompareOperator::Equals);
        main.AddCommand<TraceCommand>(journal, "yes");
        // Closes the If: "yes" is traced only when the variable is true, while "after" is traced
        // either way.
        main.AddCommand<End>();
        main.AddCommand<TraceCommand>(journal, "after");
        Run(main);
        EXPECT_EQ(flowchart->GetBooleanVariable("check"), c.expected);
        EXPECT_EQ(journal, (c.expected ? std::vector<std::string>{"yes", "after"} : std::vector<std::string>{"after"}));
    }
    EXPECT_EQ(Saves(), 0);
}

TEST_F(CheckMenuChoiceCommandTest, WithoutTheVariableItWarnsAndGoesOn) {
    Block& main = flowchart->AddBlock("Main");
    // No variable is added in this test, so the command has nowhere to put its result and must
    // still let the block go on.
    main.AddCommand<CheckMenuChoiceCommand>().LoadData("a");
    main.AddCommand<TraceCommand>(journal, "after");
    Run(main);
    EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log.Mentions("the flowchart has no boolean variable check"));
}

} // namespace
