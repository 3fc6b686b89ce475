/*
 * Links the menu popup to the ad service: a "yes" hands the reward callback on to the advert, and
 * the caller's reward code calls Close. It keeps no state of its own between calls.
 */
#include "game/menu/RewardedAdOffer.h"

#include <utility>

#include "game/ads/AdsManager.h"
#include "game/menu/MainMenuPopUp.h"
#include "platform/core/GameObject.h"

namespace furrow {

void RewardedAdOffer::OfferIfReady(const Question& question, std::function<void()> onReward) {
    // With neither a ready advert nor a notice to show, nothing happens and onReward is dropped.
    AdsManager* ads = AdsManager::Instance;
    if (ads && ads->IsRewardAdReady())
        Ask(question, std::move(onReward));
    else if (ads && ads->rewardNotAvailablePopUp)
        ads->rewardNotAvailablePopUp->SetActive(true);
}

void RewardedAdOffer::Ask(const Question& question, std::function<void()> onReward) {
    MainMenuPopUp::instance->SetPopUpDetails(
        question.popUpName, question.heading, question.positiveCaption, question.negativeCaption,
        question.instruction,
        [onReward = std::move(onReward)] {
            // Looked up again at the press, since the service may be gone by then.
            if (AdsManager::Instance) AdsManager::Instance->Show_Ad_Reward(onReward);
        },
        [] { MainMenuPopUp::instance->NegativeButtonCallBack(); });
}

void RewardedAdOffer::Close() {
    if (MainMenuPopUp::instance) MainMenuPopUp::instance->NegativeButtonCallBack();
}

}  // namespace furrow
