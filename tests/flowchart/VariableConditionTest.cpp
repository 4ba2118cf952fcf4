/*
 * Turns short text scripts into blocks of If, ElseIf, Else, End and trace commands, runs them and
 * compares the trace journal with the branches that should have run. Run builds and executes the
 * block, and Fill parses the expression behind each condition into its list of comparisons. A
 * table of cases covers branching, nesting, skipping and incomplete blocks. Two further tests
 * check the indent levels and the ways a condition takes in its data.
 */
#include "flowchart/VariableCondition.h"

#include <gtest/gtest.h>

#include <sstream>

#include "flowchart/Else.h"
#include "flowchart/End.h"
#include "flowchart/FlowchartFixture.h"
#include "flowchart/FrameworkCommands.h"

using namespace Quillon;

namespace {

// Builds a block from lines: "If <expr>", "ElseIf <expr>", "Else", "End", "#comment", or a trace
// name. An expression is comparisons joined by "&" (all of) or "|" (any of); each comparison is
// "<variable> <op> <operand>" over the variables n (integer), s (text), b (boolean), f (float), with
// ops == != < > <= >= ~ (contains). "none" stands for a comparison without a variable.
class ConditionScript : public FlowchartFixture {
protected:
    // The scripts depend on these values: "n == 2", "b == True" and "f > 1" hold, "n == 3" does
    // not. Fill dereferences the variable it looks up, so a script may name these four and no
    // others, apart from "none".
    ConditionScript() {
        flowchart->AddVariable<IntegerVariable>("n", 2);
        flowchart->AddVariable<StringVariable>("s", "Hello world");
        flowchart->AddVariable<BooleanVariable>("b", true);
        flowchart->AddVariable<FloatVariable>("f", 1.5f);
    }

    std::vector<std::string> Run(const std::vector<std::string>& lines) {
        Block& block = flowchart->AddBlock("Main");
        for (const auto& line : lines) {
            // rfind with position 0 is a prefix test. The prefix includes the space, so "If " on
            // its own leaves an empty expression and a condition with no comparisons.
            if (line.rfind("If ", 0) == 0) Fill(block.AddCommand<If>(), line.substr(3));
            else if (line.rfind("ElseIf ", 0) == 0) Fill(block.AddCommand<ElseIf>(), line.substr(7));
            else if (line == "Else") block.AddCommand<Else>();
            else if (line == "End") block.AddCommand<End>();
            else if (line.rfind("#", 0) == 0) block.AddCommand<Comment>().commentText = line;
            else block.AddCommand<TraceCommand>(journal, line);
        }
        // Counts calls of the completion callback for this run, so that a block that never ends
        // (0) and one that ends twice (2) both show up.
        completed = 0;
        flowchart->ExecuteBlock(&block, 0, [this] { ++completed; });
        return journal;
    }

    int completed = 0;

private:
    void Fill(VariableCondition& condition, const std::string& expression) {
        // A single "&" anywhere makes the whole condition an "all of". Everything else is "any
        // of", including a lone comparison and an empty expression, so the two joiners cannot be
        // mixed in one line.
        condition.anyOrAllConditions =
            expression.find('&') != std::string::npos ? AnyOrAll::AllOf_AND : AnyOrAll::AnyOf_OR;
        std::stringstream in(expression);
        std::string name, op, operand;
        // Tokens are split at white space: operators and joiners need spaces around them, and an
        // operand is one word. That is why "s ~ world" is used and not the whole text of s.
        while (in >> name) {
            if (name == "&" || name == "|") continue;
            ConditionExpression e;
            // "none" takes no operator or operand from the stream; its comparison is added with
            // the variable left unset.
            if (name != "none") {
                in >> op >> operand;
                static const std::vector<std::string> ops{"==", "!=", "<", ">", "<=", ">=", "~"};
                // The position in ops is cast straight to the enum, so this list must stay in the
                // order of the CompareOperator enumerators. For example, ">=" is at index 5 and
                // becomes the enumerator with the value 5.
                e.compareOperator = static_cast<CompareOperator>(std::find(ops.begin(), ops.end(), op) - ops.begin());
                Variable* v = flowchart->GetVariable(name);
                e.anyVar.variable = v->GetHandle<Variable>();
                // The operand goes into the field that matches the variable's type. For b, the
                // exact text "True" means true and any other word means false.
                if (name == "n") e.anyVar.data.integerData.val = std::stoi(operand);
                if (name == "s") e.anyVar.data.others.Edit().stringData.val = operand;
                if (name == "b") e.anyVar.data.booleanData.val = operand == "True";
                if (name == "f") e.anyVar.data.others.Edit().floatData.val = std::stof(operand);
            }
            condition.conditions.push_back(e);
        }
    }
};

struct ScriptCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
    // GoogleTest finds this friend through the argument's type and prints the case name in a
    // failure instead of the bytes of the struct.
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class ConditionScriptTest : public ConditionScript, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ConditionScriptTest, RunsTheBranchesItShould) {
    EXPECT_EQ(Run(GetParam().lines), GetParam().expected);
    EXPECT_EQ(completed, 1) << "the block ends once, stopped or run to its end";
}

// In NestedOuterFalseSkipsInnerWhole, "n == 9" fails, so the search for the next branch has to
// pass the inner If with its own End, then skip B, and stop at the Else: C and D run. Taking the
// inner End for the outer one would run B. TextOrderIsOrdinal holds because 'e' in "Hello" has a
// lower code than 'i' in "Hi". The last three cases have no End to jump to, so the block stops,
// yet it must still report completion once. The lambda turns each case name into a test name, so
// names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionScriptTest,
    testing::Values(
        ScriptCase{"TrueIfRunsItsBranch", {"If n == 2", "A", "End", "B"}, {"A", "B"}},
        ScriptCase{"FalseIfSkipsToAfterEnd", {"If n == 3", "A", "End", "B"}, {"B"}},
        ScriptCase{"TrueIfSkipsElse", {"If n == 2", "A", "Else", "B", "End", "C"}, {"A", "C"}},
        ScriptCase{"FalseIfRunsElse", {"If n != 2", "A", "Else", "B", "End", "C"}, {"B", "C"}},
        ScriptCase{"FirstTrueElseIfWins",
                   {"If n < 2", "A", "ElseIf n >= 2", "B", "ElseIf n == 2", "C", "Else", "D", "End", "E"},
                   {"B", "E"}},
        ScriptCase{"NoBranchTakenRunsElse", {"If n > 5", "A", "ElseIf n <= 1", "B", "Else", "C", "End"}, {"C"}},
        ScriptCase{"EmptyTrueBranchDoesNotFallIntoElseIf", {"If n == 2", "ElseIf n == 2", "A", "End", "B"}, {"B"}},
        ScriptCase{
            "NestedInnerFalseOuterTrue",
            {"If n == 2", "A", "If s ~ world", "B", "Else", "C", "End", "If b == False", "D", "End", "E", "End", "F"},
            {"A", "B", "E", "F"}},
        ScriptCase{"NestedOuterFalseSkipsInnerWhole",
                   {"If n == 9", "If n == 2", "A", "End", "B", "Else", "C", "End", "D"},
                   {"C", "D"}},
        ScriptCase{"AllOfWithOneFalseIsFalse", {"If n == 2 & s == nope", "A", "End", "B"}, {"B"}},
        ScriptCase{"AllOfAllTrueIsTrue", {"If n == 2 & b == True & f > 1", "A", "End"}, {"A"}},
        ScriptCase{"AnyOfWithOneTrueIsTrue", {"If n == 9 | s ~ Hello", "A", "End"}, {"A"}},
        ScriptCase{"NoExpressionsIsFalse", {"If ", "A", "End", "B"}, {"B"}},
        ScriptCase{"ExpressionWithoutVariableIsFalse", {"If none | n == 9", "A", "Else", "B", "End"}, {"B"}},
        ScriptCase{"TextOrderIsOrdinal", {"If s < Hi", "A", "End", "B"}, {"A", "B"}},
        ScriptCase{"CommentsBetweenBranchesArePassedOver", {"If n == 3", "A", "#note", "Else", "B", "End"}, {"B"}},
        ScriptCase{"FalseWithoutEndStopsTheBlock", {"If n == 3", "A", "B"}, {}},
        ScriptCase{"ElseAsLastCommandAfterFalseStopsTheBlock", {"A", "If n == 3", "B", "Else"}, {"A"}},
        ScriptCase{"ElseWithoutEndAfterTrueBranchStopsTheBlock", {"If n == 2", "A", "Else", "B"}, {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConditionScript, IndentLevelsFollowTheConditions) {
    Run({"If n == 2", "A", "If n == 2", "B", "Else", "C", "End", "ElseIf n == 1", "D", "End", "E"});
    Block& block = *flowchart->FindBlock("Main");
    std::vector<int> levels;
    for (const auto& c : block.CommandList()) levels.push_back(c->IndentLevel());
    // One level per command, in script order. The branch commands and End stand at the level of
    // their If, and what lies between them is one deeper: the inner If is at 1, B at 2, the inner
    // Else at 1, C at 2, the inner End at 1, and the outer ElseIf returns to 0.
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 1, 2, 1, 2, 1, 0, 1, 0, 0}));
}

TEST_F(ConditionScript, ImporterSetterAppendsAComparisonAndLegacyFieldsFold) {
    If& condition = flowchart->AddBlock("B").AddCommand<If>();
    AnyVariableAndDataPair pair;
    pair.variable = flowchart->GetVariable("n")->GetHandle<Variable>();
    pair.data.integerData.val = 2;
    // The typed overload and the std::any overload each append one comparison. The pair of ints
    // that follows adds nothing, so the size stays at 2.
    condition.LoadData(pair, CompareOperator::GreaterThanOrEquals);
    condition.LoadData(std::vector<std::any>{pair, CompareOperator::Equals});
    condition.LoadData(std::vector<std::any>{1, 2}); // the wrong kinds are refused with a log line
    ASSERT_EQ(condition.conditions.size(), 2u);
    EXPECT_EQ(condition.conditions[0].compareOperator, CompareOperator::GreaterThanOrEquals);
    EXPECT_TRUE(log.Mentions("expected a variable pair and a compare operator"));

    condition.legacy.Edit().anyVar = pair;
    condition.legacy.Edit().compareOperator = CompareOperator::NotEquals;
    // Folding puts the legacy comparison in front of the existing two, so index 0 changes from
    // GreaterThanOrEquals to NotEquals, and it clears the legacy variable.
    condition.FoldLegacyFields();
    ASSERT_EQ(condition.conditions.size(), 3u);
    EXPECT_EQ(condition.conditions[0].compareOperator, CompareOperator::NotEquals);
    EXPECT_FALSE(condition.legacy->anyVar.variable);
}

} // namespace
