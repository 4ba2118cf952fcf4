#pragma once
#include <vector>

#include "common/DateTime.h"
#include "engine/Component.h"

// The daily reward of the menu: once per calendar day a coin reward for coming back. Consecutive days
// build a streak, whose length sets the reward's size; a missed day resets it.
//
// A check only offers the reward; the streak, the due date and the coins change together when the
// reward is paid, and are saved once. Paying checks again that the reward is due, so a second
// dialog (or a second press) pays nothing. Due dates are compared as instants: a time-zone change
// neither pays a day twice nor skips one.
class CoinsFree : public engine::Component {
public:
    struct DailyReward {
        int Day = 0;      // streak threshold
        int Crystals = 0; // coins
    };

    std::vector<DailyReward> Rewards; // ascending Day
    int DelayDay = 1;                 // days TestDate moves the clock by

    static constexpr const char* DialogId = "Daily";
    static constexpr const char* StreakLostTitle = "Провал серии.. вы пропустили {0} дней";

    // What a check at `current` finds for a reward due at `due`.
    struct Offer {
        bool due = false;
        int gap = 0;            // whole days from the due moment to the current one
        bool continues = false; // the streak goes on (gap 0, or the skip flag set)
        int streak = 0;         // the streak once the reward is paid
        int reward = 0;         // coins
    };

    // The coins of the last row whose Day is at or below `streak`; 1 when none is.
    static int RewardSize(const std::vector<DailyReward>& rewards, int streak);
    int RewardSize(int streak) const { return RewardSize(Rewards, streak); }
    // The offer for the record in use; `current` in device-local time, `due` as stored.
    static Offer Check(const std::vector<DailyReward>& rewards, const common::DateTime& current,
                       const common::DateTime& due);

    // The check of a menu start: GiveReward(now, the record's due date).
    void Init();
    // The check as if DelayDay days had passed (a debug button).
    void TestDate();
    // Shows the "Daily" dialog when the reward is due at `current`; nothing otherwise.
    void GiveReward(const common::DateTime& current, const common::DateTime& due);
    // The dialog's button: pays the reward when it is still due.
    void AddDays();
    // Pays the reward due at the device's time moved by `shiftDays`: the streak steps, the next due
    // date is the next local midnight, the coins grow, and the record is saved once. False (nothing
    // changes) when it is not due.
    static bool Pay(const std::vector<DailyReward>& rewards, int shiftDays);

private:
    int shiftDays_ = 0; // the clock shift of the last check, kept for its button
};
