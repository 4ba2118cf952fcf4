/*
 * Checks the conversion of episode numbers to Roman numerals, and the text shown for numbers that
 * have none.
 */
#include "story/runtime/episode/EpisodePanel.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Quillon::EpisodePanel;

namespace {

struct RomanCase {
    int number;
    const char* numeral;
};

TEST(EpisodePanelTest, NumberToRomanBuildsTheNumeralGreedily) {
    // The largest value that fits is taken first, subtractive pairs included: 944 is 900 (CM),
    // then 40 (XL), then 4 (IV). Zero has no such parts and gets "N".
    const RomanCase cases[] = {{0, "N"},        {1, "I"},          {3, "III"},       {4, "IV"},          {9, "IX"},
                               {14, "XIV"},     {40, "XL"},        {49, "XLIX"},     {90, "XC"},         {400, "CD"},
                               {944, "CMXLIV"}, {1994, "MCMXCIV"}, {2024, "MMXXIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& c : cases) EXPECT_EQ(EpisodePanel::NumberToRoman(c.number), c.numeral) << c.number;
}

TEST(EpisodePanelTest, NumbersWithoutANumeralAreRefusedButTheCardShowsThemAsDecimals) {
    // -1 and 4000 lie just outside the accepted range of 0 to 3999; the last value is the smallest
    // int.
    for (int number : {-1, 4000, -2147483647 - 1}) {
        try {
            (void)EpisodePanel::NumberToRoman(number);
            ADD_FAILURE() << number << " was converted";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Value must be in the range 0 - 3,999.");
        }
        EXPECT_EQ(EpisodePanel::NumberText(number), std::to_string(number));
    }
    EXPECT_EQ(EpisodePanel::NumberText(12), "XII");
}

} // namespace
