/*
 * Numbers the advert moments that can be handed to AnalyticsEvents::LogSender, from network
 * start-up through load, show, empty inventory, close and reward. The values run from 0 without
 * gaps, and the count below the list has to follow them.
 */
#pragma once

namespace furrow {

/// Moments of the advert life cycle reported to analytics. Values without an event name send
/// nothing (see AnalyticsEvents::EventName).
enum class AdEvents {
    Initializing = 0,
    Initialized,
    LoadInterstitial_High_Ecpm,
    ShowInterstitial_High_Ecpm,
    Interstitial_WillDisplay_High_Ecpm,
    Interstitial_Displayed_High_Ecpm,
    Interstitial_NoInventory_High_Ecpm,
    Interstitial_Closed_High_Ecpm,
    Interstitial_Loaded_High_Ecpm,
    LoadRewarded_Ad_High_Ecpm,
    ShowRewarded_Ad_High_Ecpm,
    Rewarded_Ad_WillDisplay_High_Ecpm,
    Rewarded_Ad_Displayed_High_Ecpm,
    Rewarded_Ad_NoInventory_High_Ecpm,
    Rewarded_Ad_Closed_High_Ecpm,
    Rewarded_Ad_Loaded_High_Ecpm,
    RewardedAdReward_H_ECPM,
    LoadRewardedInterstitialAd_H_ECPM,
    ShowRewardedInterstitialAd_H_ECPM,
    RewardedInterstitialNoInventory_H_ECPM,
    RewardedInterstitialAdDisplayed_H_ECPM,
    RewardedInterstitialAdClosed_H_ECPM,
    RewardedInterstitialAdReward_H_ECPM,
    SmallBanner_Load_MediumEcpm,
    SmallBanner_Load_LowEcpm,
    SmallBanner_Show_MediumEcpm,
    SmallBanner_Show_LowEcpm,
    SmallBannner_Loaded_MediumEcpm,
    SmallBanner_Loaded_LowEcpm,
    SmallBanner_Displayed_MediumEcpm,
    SmallBanner_Displayed_LowEcpm,
    SmallBanner_NoInventory_MediumEcpm,
    SmallBanner_NoInventory_LowEcpm,
    // Each step has one value per tier, so a fall-back can be read from the order of events:
    // MediumBanner_Load_MediumEcpm (33), MediumBanner_NoInventory_MediumEcpm (41), then
    // MediumBanner_Load_LowEcpm (34).
    MediumBanner_Load_MediumEcpm,
    MediumBanner_Load_LowEcpm,
    MediumBanner_Show_MediumEcpm,
    MediumBanner_Show_LowEcpm,
    MediumBanner_Loaded_MediumEcpm,
    MediumBanner_Loaded_LowEcpm,
    MediumBanner_Displayed_MediumEcpm,
    MediumBanner_Displayed_LowEcpm,
    MediumBanner_NoInventory_MediumEcpm,
    MediumBanner_NoInventory_LowEcpm,
};

// One more than the last enumerator, which is 42. Nothing ties the two together, so adding a value
// means changing this too.
inline constexpr int kAdEventsCount = 43;

}  // namespace furrow
