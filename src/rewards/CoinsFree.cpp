#include "rewards/CoinsFree.h"

#include "common/DeviceClock.h"
#include "dialogs/GenericModalContent.h"
#include "dialogs/ModalManager.h"
#include "engine/Log.h"
#include "engine/localization/Localization.h"
#include "player/Player.h"

using engine::Localization;
using engine::Log;

namespace {

common::DateTime DeviceNow(int shiftDays) { return common::DeviceClock::Now().AddDays(shiftDays); }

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
    // Both as instants: a due date written under another zone names the same moment here.
    const common::DateTime now = current.ToUniversalTime();
    const common::DateTime dueAt = due.ToUniversalTime();
    if (now < dueAt) return offer;
    offer.due = true;
    // Whole days since the due moment: the due date is a local midnight, so in one zone this counts
    // calendar days, and a move to another zone neither adds a day nor takes one away.
    offer.gap = static_cast<int>(now.TicksSince(dueAt) / common::DateTime::TicksPerDay);
    const auto& record = Player::PlayerData();
    offer.continues = offer.gap == 0 || record.IsSkipDaily;
    offer.streak = offer.continues ? record.DailyStreak + 1 : 0;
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

void CoinsFree::GiveReward(const common::DateTime& current, const common::DateTime& due) {
    const Offer offer = Check(Rewards, current, due);
    if (!offer.due) return;
    Log::Info(Log::Format("Daily reward due: gap {0}, streak {1}, {2} coins", offer.gap, offer.streak, offer.reward));
    const Localization::Tokens tokens{{"DailyStreak", std::to_string(offer.streak + 1)}};
    auto content = std::make_shared<Halden::UI::Modal::GenericModalContent>(
        "Congratulations", Localization::FillTokens(Localization::TextOrKey("FreeCoins"), tokens));
    // The lost-streak title has a place for the gap: translated first, then filled, as a filled text
    // has no translation.
    if (!offer.continues) content->TitleText = Log::Format(Localization::TextOrKey(StreakLostTitle), offer.gap);
    const std::string label =
        Log::Format("{0} {1} <sprite=0>", Localization::TextOrKey("TakeDailyReward"), offer.reward);
    // The dialog outlives the menu scene: its button pays from what it holds, not through this.
    Halden::UI::Modal::ModalManager::Show(
        DialogId, content,
        {Halden::UI::Modal::ModalButton(label, [rewards = Rewards, shift = shiftDays_] { Pay(rewards, shift); })},
        true);
}

void CoinsFree::AddDays() { Pay(Rewards, shiftDays_); }

bool CoinsFree::Pay(const std::vector<DailyReward>& rewards, int shiftDays) {
    const common::DateTime now = DeviceNow(shiftDays);
    Player& player = Player::Instance();
    const Offer offer = Check(rewards, now, player.NextFreeCoins());
    if (!offer.due) {
        Log::Info("The daily reward was paid already");
        return false;
    }
    player.DailyStreak(offer.streak);
    player.PlayerData().IsSkipDaily = false;
    player.NextFreeCoins(now.Date().AddDays(1));
    Log::Info(Log::Format("Daily reward paid: {0} coins, streak {1}", offer.reward, offer.streak));
    player.AddCoins(offer.reward); // saves the whole record, the streak fields with it
    return true;
}
