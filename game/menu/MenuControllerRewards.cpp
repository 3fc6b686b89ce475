// MenuController: free coins and the daily-reward claim.
#include "game/ads/AdsManager.h"
#include "game/flow/SaveKeys.h"
#include "game/menu/MainMenuPopUp.h"
#include "game/menu/MenuController.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"

namespace furrow {

void MenuController::OnClickFreeCashBtn() {
    if (AdsManager::Instance && AdsManager::Instance->IsRewardAdReady()) {
        MainMenuPopUp::instance->SetPopUpDetails(
            "Free Coins", "Coins Reward", "Yes", "No",
            "Would you like to watch an ad to earn 300 coins?",
            [this] {
                if (AdsManager::Instance)
                    AdsManager::Instance->Show_Ad_Reward(
                        [this] { StartRoutine(GiveCoins(), "GiveCoins"); });
            },
            [] { MainMenuPopUp::instance->NegativeButtonCallBack(); });
    } else if (AdsManager::Instance && AdsManager::Instance->rewardNotAvailablePopUp) {
        AdsManager::Instance->rewardNotAvailablePopUp->SetActive(true);
    }
    ClickSound();
}

Routine MenuController::GiveCoins() {
    co_await EndOfFrame{};
    Prefs::SetInt(keys::kCash, keys::SaturatingAdd(Prefs::GetInt(keys::kCash), kFreeCoins));
    CoinsUpdate();
    if (MainMenuPopUp::instance) MainMenuPopUp::instance->NegativeButtonCallBack();
}

void MenuController::OnClaimPrizeDailyRewards(int day) {
    if (!calendar) return;
    const DailyPrize prize = calendar->PrizeOf(day);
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
