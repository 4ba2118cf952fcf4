#pragma once
#include <vector>

#include "common/DateTime.h"
#include "engine/Component.h"

// The daily reward of the menu: once per calendar day a coin reward for coming back. Consecutive days
// build a streak, whose length sets the reward's size; a missed day resets it.
//
// A check only offers the reward; the streak, the due date and the coins change together when the
// reward is paid, and are saved once. The dialog pays what it offered, for the day it was due, unless
// the reward was paid since (a second dialog or a second press pays nothing). One reward a calendar
// day and never two within MinHoursBetween hours: the due moment is the later of the next local
// midnight and that many hours after the payment, so moving the zone between payments gains nothing.
// Missed days are calendar days in the device's zone, so a 23- or 25-hour day counts as one.
class CoinsFree : public engine::Component {
public:
    struct DailyReward {
        int Day = 0;      // streak threshold
        int Crystals = 0; // coins
    };

    std::vector<DailyReward> Rewards; // ascending Day
    int DelayDay = 1;                 // days TestDate moves the clock by

    static constexpr const char* DialogId = "Daily";
    // The lost-streak titles by the plural form of the missed days (one, few, many as Russian counts
    // them; the last is the one the texts have always had).
    static constexpr const char* StreakLostTitleOne = "Провал серии.. вы пропустили {0} день";
    static constexpr const char* StreakLostTitleFew = "Провал серии.. вы пропустили {0} дня";
    static constexpr const char* StreakLostTitle = "Провал серии.. вы пропустили {0} дней";
    static constexpr int MinHoursBetween = 20;

    // What a check at `current` finds for a reward due at `due`.
    struct Offer {
        bool due = false;
        int gap = 0;                // calendar days missed since the due day
        bool continues = false;     // the streak goes on (gap 0, or the skip flag set)
        int streak = 0;             // the streak once the reward is paid
        int reward = 0;             // coins
        common::DateTime checkedAt; // device-local time of the check
        common::DateTime dueFor;    // the due date the offer answers
    };

    // The coins of the last row whose Day is at or below `streak`; 1 when none is.
    static int RewardSize(const std::vector<DailyReward>& rewards, int streak);
    int RewardSize(int streak) const { return RewardSize(Rewards, streak); }
    // The offer for the record in use; `current` in device-local time, `due` as stored.
    static Offer Check(const std::vector<DailyReward>& rewards, const common::DateTime& current,
                       const common::DateTime& due);
    // The lost-streak title key for `gap` missed days.
    static const char* StreakLostKey(int gap);

    // The check of a menu start: GiveReward(now, the record's due date).
    void Init();
    // The check as if DelayDay days had passed (a debug button).
    void TestDate();
    // Shows the "Daily" dialog when the reward is due at `current`; nothing otherwise.
    void GiveReward(const common::DateTime& current, const common::DateTime& due);
    // The dialog's button: pays the last offer when it was not paid since.
    void AddDays();
    // Pays `offer` at the device's time moved by `shiftDays`: the streak and the coins it offered, the
    // next due moment, the record saved once. False (nothing changes) when the offer was not due or the
    // reward was paid since it was made.
    static bool Pay(const Offer& offer, int shiftDays);

private:
    int shiftDays_ = 0; // the clock shift of the last check, kept for its button
    Offer offer_;       // the last check's, kept for its button
};
