/*
 * Turns an achievement's value into its name by using it as a table index, so the table must keep
 * the enum's order.
 */
#include "rewards/EAchievList.h"

#include <array>

std::string AchievName(EAchievList achiev) {
    static constexpr std::array<const char*, 16> names{
        "DIPLOMACY",       "FIFTY_SHADES",      "EMOTIONS",
        "PATH_TO_HEARTH",  "SHOOT_MASTER",      "BLOODY_FLESH",
        "GIFT_FROM_KIVA",  "DATE_WITH_MATT",    "FIND_PHOTOS",
        "MAY_THE_FORCE",   "BANQUETTE",         "WARRIOR_OF_SEVENTH_HEAVEN",
        "KISS_OF_FORTUNE", "SHOW_ME_THE_MONEY", "HOUSTON_WE_GOT_A_PROBLEM",
        "MY_PRECIOUS"};
    const int number = static_cast<int>(achiev);
    // Checked before indexing: 15 gives "MY_PRECIOUS", 16 gives the text "16".
    if (number < 0 || number >= static_cast<int>(names.size())) return std::to_string(number);
    return names[static_cast<std::size_t>(number)];
}
