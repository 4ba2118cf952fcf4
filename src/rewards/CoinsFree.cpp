#include "rewards/CoinsFree.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/DeviceClock.h"
#include "dialogs/GenericModalContent.h"
#include "dialogs/ModalManager.h"
#include "engine/Log.h"
#include "engine/localization/Localization.h"
#include "player/Player.h"

using engine::Localization;
using engine::Log;

namespace {

using common::DateTime;

DateTime DeviceNow(int shiftDays) { return common::DeviceClock::Now().AddDays(shiftDays); }

bool SameMoment(const DateTime& a, const DateTime& b) { return a.ToUniversalTime() == b.ToUniversalTime(); }

// The later of the midnight after the day checked and MinHoursBetween hours after the payment.
DateTime NextDue(const DateTime& checkedAt, const DateTime& paidAt) {
    const DateTime midnight = checkedAt.Date().AddDays(1);
    const DateTime earliest = paidAt.ToUniversalTime().AddHours(CoinsFree::MinHoursBetween).ToLocalTime();
    return midnight.ToUniversalTime() < earliest.ToUniversalTime() ? earliest : midnight;
}

// Calendar days from the day the reward fell due to today, counted in the device's zone, and whether
// it fell due after that day began (held back by the hours between rewards), when the day after
// still keeps the streak.
struct DaysSinceDue {
    int days = 0;
    bool lateStart = false;
};

DaysSinceDue CountDays(const DateTime& now, const DateTime& dueAt) {
    const auto& zone = *common::DeviceClock::Zone();
    const DateTime dueLocal = dueAt.ToLocalTime(zone);
    const std::int64_t days = (now.ToLocalTime(zone).Date().Ticks() - dueLocal.Date().Ticks()) / DateTime::TicksPerDay;
    return {static_cast<int>(std::clamp<std::int64_t>(days, 0, std::numeric_limits<int>::max())),
            dueLocal.TimeOfDayTicks() > 0};
}

} // namespace

int CoinsFree::RewardSize(const std::vector<DailyReward>& rewards, int streak) {
    int size = 1;
    for (const auto& row : rewards)
        if (row.Day <= streak) size = row.Crystals;
    return size;
}

CoinsFree::Offer CoinsFree::Check(const std::vector<DailyReward>& rewards, const common::DateTime& current,
                                  const common::DateTime& due) {
    Offer offer;
    offer.checkedAt = current;
    offer.dueFor = due;
    // Both as instants: a due date written under another zone names the same moment here.
    const DateTime now = current.ToUniversalTime();
    const DateTime dueAt = due.ToUniversalTime();
    if (now < dueAt) return offer;
    offer.due = true;
    // A due date that could not be read leaves nothing to count missed days from.
    int onTime = 0;
    if (due.Ticks() != DateTime::MinValue().Ticks()) {
        const DaysSinceDue since = CountDays(now, dueAt);
        offer.gap = since.days;
        onTime = since.lateStart ? 1 : 0;
    }
    const auto& record = Player::PlayerData();
    offer.continues = offer.gap <= onTime || record.IsSkipDaily;
    const int next = record.DailyStreak < std::numeric_limits<int>::max() ? record.DailyStreak + 1 : record.DailyStreak;
    offer.streak = offer.continues ? next : 0;
    offer.reward = RewardSize(rewards, offer.streak);
    return offer;
}

void CoinsFree::Init() {
    shiftDays_ = 0;
    GiveReward(DeviceNow(0), Player::Instance().NextFreeCoins());
}

void CoinsFree::TestDate() {
    shiftDays_ = DelayDay;
    GiveReward(DeviceNow(DelayDay), Player::Instance().NextFreeCoins());
}

const char* CoinsFree::StreakLostKey(int gap) {
    const int lastTwo = gap % 100, last = gap % 10;
    if (last == 1 && lastTwo != 11) return StreakLostTitleOne;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return StreakLostTitleFew;
    return StreakLostTitle;
}

void CoinsFree::GiveReward(const common::DateTime& current, const common::DateTime& due) {
    const Offer offer = Check(Rewards, current, due);
    if (!offer.due) return;
    offer_ = offer;
    Log::Info(Log::Format("Daily reward due: gap {0}, streak {1}, {2} coins", offer.gap, offer.streak, offer.reward));
    const Localization::Tokens tokens{{"DailyStreak", std::to_string(std::int64_t{offer.streak} + 1)}};
    auto content = std::make_shared<Halden::UI::Modal::GenericModalContent>(
        "Congratulations", Localization::FillTokens(Localization::TextOrKey("FreeCoins"), tokens));
    // The lost-streak title has a place for the gap: translated first, then filled, as a filled text
    // has no translation.
    if (!offer.continues)
        content->TitleText = Log::Format(Localization::TextOrKey(StreakLostKey(offer.gap)), offer.gap);
    const std::string label =
        Log::Format("{0} {1} <sprite=0>", Localization::TextOrKey("TakeDailyReward"), offer.reward);
    // The dialog outlives the menu scene: its button pays from what it holds, not through this.
    Halden::UI::Modal::ModalManager::Show(
        DialogId, content, {Halden::UI::Modal::ModalButton(label, [offer, shift = shiftDays_] { Pay(offer, shift); })},
        true);
}

void CoinsFree::AddDays() { Pay(offer_, shiftDays_); }

bool CoinsFree::Pay(const Offer& offer, int shiftDays) {
    Player& player = Player::Instance();
    if (!offer.due || !SameMoment(player.NextFreeCoins(), offer.dueFor)) {
        Log::Info("The daily reward was paid already");
        return false;
    }
    player.DailyStreak(offer.streak);
    player.PlayerData().IsSkipDaily = false;
    player.NextFreeCoins(NextDue(offer.checkedAt, DeviceNow(shiftDays)));
    Log::Info(Log::Format("Daily reward paid: {0} coins, streak {1}", offer.reward, offer.streak));
    player.AddCoins(offer.reward); // saves the whole record, the streak fields with it
    return true;
}
