// MenuController: free coins and the daily-reward claim.
#include "game/flow/SaveKeys.h"
#include "game/menu/MenuController.h"
#include "game/menu/RewardedAdOffer.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"

namespace furrow {

void MenuController::OnClickFreeCashBtn() {
    RewardedAdOffer::OfferIfReady({"Free Coins", "Coins Reward", "Yes", "No",
                                   "Would you like to watch an ad to earn 300 coins?"},
                                  [this] { StartRoutine(GiveCoins(), "GiveCoins"); });
    ClickSound();
}

Routine MenuController::GiveCoins() {
    co_await EndOfFrame{};
    Prefs::SetInt(keys::kCash, keys::SaturatingAdd(Prefs::GetInt(keys::kCash), kFreeCoins));
    CoinsUpdate();
    RewardedAdOffer::Close();
}

void MenuController::OnClaimPrizeDailyRewards(int day) {
    if (!calendar) return;
    const DailyPrize prize = calendar->PrizeOf(day);
    // Runs inside the calendar's group of the claim: the day and the prize commit together.
    Prefs::Group credit;
    Prefs::SetInt(keys::kMyRewardKey,
                  keys::SaturatingAdd(Prefs::GetInt(keys::kMyRewardKey), prize.amount));
    // A coin prize reaches the balance as well: a player who claims coins expects to have them.
    if (prize.unit == coinsUnit) {
        Prefs::SetInt(keys::kCash, keys::SaturatingAdd(Prefs::GetInt(keys::kCash), prize.amount));
        CoinsUpdate();
    }
    Prefs::Save();
}

}  // namespace furrow
