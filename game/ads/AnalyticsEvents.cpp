#include "game/ads/AnalyticsEvents.h"

#include <mutex>
#include <optional>

#include "game/ads/Logging.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/core/Log.h"

namespace furrow {
namespace {

// Indexed by AdEvents value; null where a value sends nothing.
constexpr const char* kNames[kAdEventsCount] = {
    "ZintuInitializing",              // Initializing
    "ZintuInitialized",               // Initialized
    "Zintu_iAd_LoadRequest_H_Ecpm",   // LoadInterstitial_High_Ecpm
    "Zintu_iAd_ShowCall_H_Ecpm",      // ShowInterstitial_High_Ecpm
    "Zintu_iAd_WillDisplay_H_Ecpm",   // Interstitial_WillDisplay_High_Ecpm
    "Zintu_iAd_Displayed_H_Ecpm",     // Interstitial_Displayed_High_Ecpm
    "Zintu_iAd_NoInventery_H_Ecpm",   // Interstitial_NoInventory_High_Ecpm (sic, as received)
    "Zintu_iAd_Closed_H_Ecpm",        // Interstitial_Closed_High_Ecpm
    nullptr,                          // Interstitial_Loaded_High_Ecpm
    "Zintu_rAd_LoadRequest_H_Ecpm",   // LoadRewarded_Ad_High_Ecpm
    nullptr,                          // ShowRewarded_Ad_High_Ecpm
    nullptr,                          // Rewarded_Ad_WillDisplay_High_Ecpm
    nullptr,                          // Rewarded_Ad_Displayed_High_Ecpm
    nullptr,                          // Rewarded_Ad_NoInventory_High_Ecpm
    nullptr,                          // Rewarded_Ad_Closed_High_Ecpm
    nullptr,                          // Rewarded_Ad_Loaded_High_Ecpm
    nullptr,                          // RewardedAdReward_H_ECPM
    "Zintu_riAd_LoadRequest_H_Ecpm",  // LoadRewardedInterstitialAd_H_ECPM
    nullptr,                          // ShowRewardedInterstitialAd_H_ECPM
    nullptr,                          // RewardedInterstitialNoInventory_H_ECPM
    "Zintu_riAd_Displayed_H_Ecpm",    // RewardedInterstitialAdDisplayed_H_ECPM
    nullptr,                          // RewardedInterstitialAdClosed_H_ECPM
    nullptr,                          // RewardedInterstitialAdReward_H_ECPM
    "Zintu_AB_LoadRequest_M_Ecpm",    // SmallBanner_Load_MediumEcpm
    "Zintu_AB_LoadRequest_L_Ecpm",    // SmallBanner_Load_LowEcpm
    "Zintu_AB_ShowCall_M_Ecpm",       // SmallBanner_Show_MediumEcpm
    "Zintu_AB_ShowCall_L_Ecpm",       // SmallBanner_Show_LowEcpm
    "Zintu_AB_Loaded_M_Ecpm",         // SmallBannner_Loaded_MediumEcpm
    "Zintu_AB_Loaded_L_Ecpm",         // SmallBanner_Loaded_LowEcpm
    "Zintu_AB_Displayed_M_Ecpm",      // SmallBanner_Displayed_MediumEcpm
    "Zintu_AB_Displayed_L_Ecpm",      // SmallBanner_Displayed_LowEcpm
    "Zintu_AB_NoInventory_M_Ecpm",    // SmallBanner_NoInventory_MediumEcpm
    "Zintu_AB_NoInventory_L_Ecpm",    // SmallBanner_NoInventory_LowEcpm
    "Zintu_MB_LoadRequest_M_Ecpm",    // MediumBanner_Load_MediumEcpm
    "Zintu_MB_LoadRequest_L_Ecpm",    // MediumBanner_Load_LowEcpm
    "Zintu_MB_ShowCall_M_Ecpm",       // MediumBanner_Show_MediumEcpm
    "Zintu_MB_ShowCall_L_Ecpm",       // MediumBanner_Show_LowEcpm
    "Zintu_MB_Loaded_M_Ecpm",         // MediumBanner_Loaded_MediumEcpm
    "Zintu_MB_Loaded_L_Ecpm",         // MediumBanner_Loaded_LowEcpm
    "Zintu_MB_Displayed_M_Ecpm",      // MediumBanner_Displayed_MediumEcpm
    "Zintu_MB_Displayed_L_Ecpm",      // MediumBanner_Displayed_LowEcpm
    "Zintu_MB_NoInventory_M_Ecpm",    // MediumBanner_NoInventory_MediumEcpm
    "Zintu_MB_NoInventory_L_Ecpm",    // MediumBanner_NoInventory_LowEcpm
};

}  // namespace

// The dependency check answers on a worker thread; the answer waits here until the main thread
// takes it, and outlives the component if the scene goes first.
struct AnalyticsEvents::PendingCheck {
    std::mutex mutex;
    std::optional<DependencyStatus> status;
};

const char* AnalyticsEvents::EventName(AdEvents value) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < kAdEventsCount ? kNames[i] : nullptr;
}

void AnalyticsEvents::LogSender(AdEvents Log) {
    if (const char* name = EventName(Log)) LogAnalyticsEvent(name);
}

void AnalyticsEvents::LogAnalyticsEvent(const std::string& log) {
    Logging::Log("IPS -> " + log);
    Analytics::LogEvent(log);
}

void AnalyticsEvents::Start() {
    check_ = std::make_shared<PendingCheck>();
    Analytics::CheckAndFixDependenciesAsync([check = check_](DependencyStatus status) {
        std::lock_guard lock(check->mutex);
        check->status = status;
    });
}

void AnalyticsEvents::Update() { TakeCheckResult(); }

void AnalyticsEvents::OnDestroy() { TakeCheckResult(); }

void AnalyticsEvents::TakeCheckResult() {
    if (!check_) return;
    std::optional<DependencyStatus> status;
    {
        std::lock_guard lock(check_->mutex);
        status = check_->status;
    }
    if (!status) return;
    check_.reset();
    if (*status == DependencyStatus::Available)
        app = Analytics::DefaultInstance();
    else
        // The plain debug log: AdsManager::Logs silences only the event echo and adapter lines.
        Log::Debug(std::string("Could not resolve all Tallyhub dependencies: ") +
                   ToString(*status));
}

}  // namespace furrow
