/*
 * Checks how a strategy text turns into a pick among priced options. One table feeds texts to
 * Parse and compares the positions or the refusal. A second table parses a strategy and passes it
 * to Choose with a choice point, prices and a balance. Each row becomes a test of its own,
 * labelled by the row's name, so names must be unique within a table and fit for a test name.
 */
#include "shell/autoplay/ChoiceStrategy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using autoplay::ChoiceStrategy;
using autoplay::OfferedChoice;
using Outcome = ChoiceStrategy::Pick::Outcome;

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    bool valid;
    std::vector<int> positions; // a list strategy's positions
    const char* error;          // part of the refusal
};

class ChoiceStrategyParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ChoiceStrategyParseTest, ReadsTheThreeFormsAndRefusesTheRestClearly) {
    const ParseCase& c = GetParam();
    std::string error;
    const auto strategy = ChoiceStrategy::Parse(c.text, error);
    // A mismatch ends the test here, so the dereference at the bottom is only reached when Parse
    // gave a value.
    ASSERT_EQ(strategy.has_value(), c.valid) << error;
    if (!c.valid) {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("first, cheapest, or option positions such as 2,1,3"), std::string::npos) << error;
        return;
    }
    // The words first and cheapest carry no positions, so their rows expect an empty list; how the
    // two differ shows in the pick table.
    EXPECT_EQ(strategy->Positions(), c.positions);
}

// Texts of digits and commas are refused by naming the bad item: "2,0" names "0" and "2," names
// the empty item after the comma. "-1" and "1, 2" hold another character and are refused as a
// whole.
INSTANTIATE_TEST_SUITE_P(Cases, ChoiceStrategyParseTest,
                         testing::Values(ParseCase{"First", "first", true, {}, ""},
                                         ParseCase{"Cheapest", "cheapest", true, {}, ""},
                                         ParseCase{"List", "2,1,3", true, {2, 1, 3}, ""},
                                         ParseCase{"OnePosition", "12", true, {12}, ""},
                                         ParseCase{"UnknownWord", "random", false, {}, "unknown strategy \"random\""},
                                         ParseCase{"CaseMatters", "First", false, {}, "unknown strategy"},
                                         ParseCase{"Empty", "", false, {}, "unknown strategy \"\""},
                                         ParseCase{"Zero", "2,0", false, {}, "holds \"0\""},
                                         ParseCase{"EmptyItem", "2,,3", false, {}, "holds \"\""},
                                         ParseCase{"TrailingComma", "2,", false, {}, "holds \"\""},
                                         ParseCase{"Negative", "-1", false, {}, "unknown strategy"},
                                         ParseCase{"Blank", "1, 2", false, {}, "unknown strategy"},
                                         ParseCase{"TooBig", "99999999999", false, {}, "holds \"99999999999\""}),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

struct PickCase {
    const char* name;
    const char* strategy;
    int point; // the choice point, 0-based
    std::vector<int> prices;
    int coins;
    Outcome outcome;
    // Counted from 0, or -1 when no option is picked.
    int index;
    // The position the strategy wanted, counted from 1, kept even if it cannot be had: "3" against
    // two options gives index -1 and asked 3. It is 0 when cheapest finds nothing it can pay.
    int asked;
};

class ChoiceStrategyPickTest : public testing::TestWithParam<PickCase> {};

TEST_P(ChoiceStrategyPickTest, PicksByPositionOrPrice) {
    const PickCase& c = GetParam();
    std::string error;
    const auto strategy = ChoiceStrategy::Parse(c.strategy, error);
    ASSERT_TRUE(strategy) << error;
    std::vector<OfferedChoice> offers;
    // Every offer gets the same label, so only order and price can decide the pick.
    for (int price : c.prices) offers.push_back({"option", price});
    const auto pick = strategy->Choose(c.point, offers, c.coins);
    EXPECT_EQ(pick.outcome, c.outcome);
    EXPECT_EQ(pick.index, c.index);
    EXPECT_EQ(pick.asked, c.asked);
}

// A list is read by choice point: "2,1,3" at point 1 takes its second entry, position 1, so index
// 0. Point 3 lies past its three entries and falls back to the first option. For cheapest the
// balance is inclusive: with prices 30 and 20, 20 coins pay for the second option and 19 pay for
// none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceStrategyPickTest,
    testing::Values(PickCase{"FirstIsTheFirst", "first", 3, {10, 0}, 50, Outcome::Chosen, 0, 1},
                    // first and a list leave an unpaid pick to the game, which refuses it.
                    PickCase{"FirstTooDear", "first", 0, {10, 0}, 5, Outcome::Unaffordable, 0, 1},
                    PickCase{"CheapestByPrice", "cheapest", 0, {15, 0, 25}, 50, Outcome::Chosen, 1, 2},
                    PickCase{"CheapestFirstAmongEquals", "cheapest", 0, {12, 5, 5}, 50, Outcome::Chosen, 1, 2},
                    PickCase{"CheapestAtExactlyTheCoins", "cheapest", 0, {30, 20}, 20, Outcome::Chosen, 1, 2},
                    PickCase{"CheapestNoneAffordable", "cheapest", 0, {30, 20}, 19, Outcome::NoneAffordable, -1, 0},
                    PickCase{"ListAtItsPoint", "2,1,3", 0, {0, 10, 20}, 50, Outcome::Chosen, 1, 2},
                    PickCase{"ListSecondPoint", "2,1,3", 1, {0, 10}, 50, Outcome::Chosen, 0, 1},
                    PickCase{"ListUsedUpGivesTheFirst", "2,1,3", 3, {10, 0}, 50, Outcome::Chosen, 0, 1},
                    PickCase{"ListTooDear", "2", 0, {0, 10}, 9, Outcome::Unaffordable, 1, 2},
                    PickCase{"ListPastTheOffer", "3", 0, {0, 10}, 50, Outcome::OutOfRange, -1, 3},
                    PickCase{"NothingOffered", "first", 0, {}, 50, Outcome::NoneAffordable, -1, 1},
                    // A free option pays on any balance, a negative one too.
                    PickCase{"CheapestFreeOnANegativeBalance", "cheapest", 0, {10, 0}, -5, Outcome::Chosen, 1, 2},
                    PickCase{"ListFreeOnANegativeBalance", "2", 0, {10, 0}, -5, Outcome::Chosen, 1, 2}),
    [](const testing::TestParamInfo<PickCase>& info) { return info.param.name; });

// A list's description also states the fallback used once its entries run out, which the numbers
// alone would not tell.
TEST(ChoiceStrategyTest, NamesItselfForTheTranscript) {
    EXPECT_EQ(ChoiceStrategy::First().Describe(), "first");
    EXPECT_EQ(ChoiceStrategy::Cheapest().Describe(), "cheapest");
    EXPECT_EQ(ChoiceStrategy::Listed({2, 1, 3}).Describe(), "2,1,3 (then the first option)");
}

} // namespace
