/*
 * Checks how a flowchart looks up variables and blocks, and how it replaces tokens of the form
 * {$Key} in a text. The substitution cases share a fixture with variables of several kinds and
 * scopes, plus a second flowchart whose public variable must be reachable from the first. The
 * other cases cover typed getters and setters, finding and selecting blocks, and the list of live
 * flowcharts, which follows enabling and disabling.
 */
#include "flowchart/Flowchart.h"

#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "flowchart/FlowchartFixture.h"

using namespace Quillon;

namespace {

// Adds private and public variables to the fixture's flowchart and one public variable to a second
// flowchart.
class SubstitutionTest : public FlowchartFixture {
protected:
    SubstitutionTest() {
        // The value is itself a key in the language table below, so it reads "Alex" when
        // translated and "hero_name" when not.
        flowchart->AddVariable<StringVariable>("Name", "hero_name");
        flowchart->AddVariable<IntegerVariable>("Coins", 12);
        flowchart->AddVariable<BooleanVariable>("Brave", true);
        flowchart->AddVariable<StringVariable>("Town", "Ashford", VariableScope::Public);
        flowchart->AddVariable<StringVariable>("Greeting", "Hi {$Town}", VariableScope::Public);
        // Holds its own token, so expanding it never runs out of tokens and only the limit on
        // passes ends it.
        flowchart->AddVariable<StringVariable>("Echo", "{$Echo}!", VariableScope::Public);
        engine::Object& other = host.CreateObject("OtherFlowchart");
        other.Add<Flowchart>().AddVariable<StringVariable>("Moon", "Selene", VariableScope::Public);
        engine::Localization::SetLanguageEntries("English", {{"hero_name", "Alex"}, {"Ann", ""}});
    }
};

struct SubstitutionCase {
    const char* name;
    std::string text;
    // Passed on to SubstituteVariables; false leaves a text variable's value as it is stored.
    bool translate;
    std::string expected;
    friend void PrintTo(const SubstitutionCase& c, std::ostream* os) { *os << c.name; }
};

class SubstitutionTableTest : public SubstitutionTest, public testing::WithParamInterface<SubstitutionCase> {};

TEST_P(SubstitutionTableTest, ReplacesTokensByScope) {
    EXPECT_EQ(flowchart->SubstituteVariables(GetParam().text, GetParam().translate), GetParam().expected);
}

// Each pass over {$Echo} puts back the token and one more "!", so five passes leave the token
// followed by five. A token ends at the first closing brace: "{$Coins}}{$Coins" becomes 12 and
// keeps the rest, whose second token is never closed. A key may not span a line feed, and unknown
// keys stay in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubstitutionTableTest,
    testing::Values(SubstitutionCase{"PrivateTextTranslated", "Hello {$Name}.", true, "Hello Alex."},
                    SubstitutionCase{"PrivateTextUntranslated", "Hello {$Name}.", false, "Hello hero_name."},
                    SubstitutionCase{"IntegerAndBooleanAsText", "{$Coins} coins, brave: {$Brave}", true,
                                     "12 coins, brave: True"},
                    SubstitutionCase{"EveryOccurrence", "{$Coins}+{$Coins}", false, "12+12"},
                    SubstitutionCase{"UnknownKeyStays", "Where is {$Nobody}?", true, "Where is {$Nobody}?"},
                    SubstitutionCase{"PublicOfThisFlowchart", "In {$Town}", true, "In Ashford"},
                    SubstitutionCase{"PublicOfAnotherLiveFlowchart", "Under {$Moon}", false, "Under Selene"},
                    SubstitutionCase{"PublicValueHoldingATokenIsExpanded", "{$Greeting}!", true, "Hi Ashford!"},
                    SubstitutionCase{"SelfReferenceStopsAfterFivePasses", "{$Echo}", false, "{$Echo}!!!!!"},
                    SubstitutionCase{"ShortestTokenWins", "{$Coins}}{$Coins", false, "12}{$Coins"},
                    SubstitutionCase{"NoTokenAcrossALineFeed", "{$Coi\nns} {$Coins}", false, "{$Coi\nns} 12"},
                    SubstitutionCase{"NoTokensUnchanged", "plain {text} $ here", true, "plain {text} $ here"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubstitutionTest, DisabledFlowchartNoLongerSubstitutes) {
    // Switches off the whole object, not just the component; its public variable is then out of
    // reach and the token stays as it was.
    host.FindByName("OtherFlowchart")->Activate(false);
    EXPECT_EQ(flowchart->SubstituteVariables("{$Moon}", false), "{$Moon}");
}

TEST_F(FlowchartFixture, TypedGettersWarnOnUnknownKeysAndSettersIgnoreThem) {
    flowchart->AddVariable<IntegerVariable>("n", 3);
    flowchart->AddVariable<StringVariable>("s", "x");
    EXPECT_EQ(flowchart->GetIntegerVariable("n"), 3);
    // The key exists, but as a string, so the integer getter treats it as missing: it returns 0
    // and warns.
    EXPECT_EQ(flowchart->GetIntegerVariable("s"), 0) << "a key of another kind is not found";
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Variable s not found."));
    EXPECT_EQ(flowchart->GetStringVariable("missing"), "");
    EXPECT_FALSE(flowchart->GetBooleanVariable("missing"));
    EXPECT_EQ(flowchart->GetFloatVariable("missing"), 0.f);
    flowchart->SetIntegerVariable("n", 8);
    flowchart->SetIntegerVariable("missing", 8);
    flowchart->SetStringVariable("s", "y");
    EXPECT_EQ(flowchart->GetIntegerVariable("n"), 8);
    EXPECT_EQ(flowchart->GetStringVariable("s"), "y");
    // The setter call above did not create the variable, so the key is still unknown.
    EXPECT_EQ(flowchart->GetVariable("missing"), nullptr);
}

// The two names differ only in case, so finding the second one shows that block names, unlike
// labels, match case exactly.
TEST_F(FlowchartFixture, FindBlockMatchesExactlyAndSelectedBlockIsTheFirstSelected) {
    Block& a = flowchart->AddBlock("Intro");
    Block& b = flowchart->AddBlock("intro");
    EXPECT_EQ(flowchart->FindBlock("intro"), &b);
    EXPECT_EQ(flowchart->FindBlock("Outro"), nullptr);
    EXPECT_EQ(flowchart->SelectedBlock(), nullptr);
    // The order of this list decides: a comes first and is returned. With the list empty the
    // result was null.
    flowchart->selectedBlocks = {a.GetHandle<Block>(), b.GetHandle<Block>()};
    EXPECT_EQ(flowchart->SelectedBlock(), &a);
}

// The list is shared by all flowcharts and holds just the fixture's one here. Disabling takes it
// out, and enabling adds it back once.
TEST_F(FlowchartFixture, LiveFlowchartsFollowEnableAndDisable) {
    EXPECT_EQ(Flowchart::CachedFlowcharts().size(), 1u);
    flowchart->Enable(false);
    EXPECT_TRUE(Flowchart::CachedFlowcharts().empty());
    flowchart->Enable(true);
    // Must be an ASSERT, because the first entry is read next.
    ASSERT_EQ(Flowchart::CachedFlowcharts().size(), 1u);
    EXPECT_EQ(Flowchart::CachedFlowcharts()[0].Get(), flowchart);
}

} // namespace
