#pragma once
#include <string>

// The achievements a flowchart can count steps of; the number is the achievement's position in the
// registry's list.
enum class EAchievList {
    DIPLOMACY = 0,
    FIFTY_SHADES = 1,
    EMOTIONS = 2,
    PATH_TO_HEARTH = 3,
    SHOOT_MASTER = 4,
    BLOODY_FLESH = 5,
    GIFT_FROM_KIVA = 6,
    DATE_WITH_MATT = 7,
    FIND_PHOTOS = 8,
    MAY_THE_FORCE = 9,
    BANQUETTE = 10,
    WARRIOR_OF_SEVENTH_HEAVEN = 11,
    KISS_OF_FORTUNE = 12,
    SHOW_ME_THE_MONEY = 13,
    HOUSTON_WE_GOT_A_PROBLEM = 14,
    MY_PRECIOUS = 15,
};

// The achievement's name as written above; its number for a value outside the list.
std::string AchievName(EAchievList achiev);
