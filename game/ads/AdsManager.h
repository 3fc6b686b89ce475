#pragma once
// The game's single ad service. It lives on an object of the services scene that survives every
// later scene change; all other code reaches it through AdsManager::Instance and the operations
// in the first public block below, and never talks to the ad network directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ads/AD_IDs.h"
#include "game/ads/AdsStatus.h"
#include "game/ads/FallbackHook.h"
#include "platform/ads_sdk/AdPosition.h"
#include "platform/core/Component.h"

namespace furrow {

class AdNetwork;
class AppOpenAd;
class BannerView;
class GameObject;
class InterAd_Calling;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
struct AdError;
struct InitializationStatus;
struct Reward;
enum class AppState;

/// Tells the caller of Show_Ad_Inter that the interstitial step is over and it may go on.
using LoadingComplete = std::function<void()>;
/// Grants the reward of a rewarded advert.
using Delegate_Reward = std::function<void()>;

class AdsManager : public Component {
  public:
    /// The live manager; null until the services scene has created it.
    static inline AdsManager* Instance = nullptr;
    /// When true, Logging drops every line (the analytics echo and the adapter messages).
    static inline bool Logs = false;
    /// Reward callback of the latest rewarded request.
    static inline Delegate_Reward NotifyReward;

    // ---- Operations the menu, gameplay and loading screen call (main thread only) ----

    /// An interstitial after a 2 s real-time pre-roll (time scale 0 meanwhile, 1 after) when one
    /// is loaded and the device is online; `onComplete` then runs 0.1 s of game time after
    /// the show. Otherwise `onComplete` (may be empty) runs before this returns.
    void Show_Ad_Inter(LoadingComplete onComplete, bool fakeLoading = false);
    /// Shows the loaded interstitial now: no pre-roll, no callback.
    void ShowInterstitialAd();
    /// True when a rewarded ad or a rewarded interstitial can be shown.
    bool IsRewardAdReady() const;
    /// Shows the rewarded ad and the rewarded interstitial in turn. The rewarded ad pays when
    /// the network reports the reward earned; the rewarded interstitial pays when it closes.
    /// A turn whose format has nothing to show does nothing and never calls `_delegate`.
    void Show_Ad_Reward(Delegate_Reward _delegate);
    /// Small banners for the menu (true: banner 1 top centre, banner 2 hidden) or for gameplay
    /// (false: banner 1 top-left, banner 2 top-right); applied at the network's next frame step.
    void MainMenuBanner(bool val);
    void Show_Banner1(AdPosition pos);
    void Show_Banner2(AdPosition pos);
    void Hide_BannerAd1();
    void Hide_BannerAd2();
    void Show_BannerAd_Medium(AdPosition ad_pos);
    void Hide_BannerAd_Medium();

    // ---- Readiness queries ----
    bool InterAdReady() const;
    bool IsRewardedAdReady() const;
    bool IsRewardedInterstitialAdReady() const;
    bool IsBanner_1Ready() const { return isSmallBannerLoadedFirst; }
    bool IsBanner_2Ready() const { return isSmallBannerLoadedSecond; }
    bool IsBanner_MReady() const { return isMediumBannerLoaded; }

    // ---- Scene data ----
    AD_IDs Ad_Ids;
    AdPosition banner1 = AdPosition::TopLeft;
    AdPosition banner2 = AdPosition::TopRight;
    ScreenOrientation App_Orientation = ScreenOrientation::LandscapeLeft;
    bool Test_Ads = false;
    bool loadScene = true;
    /// Identifiers that test mode uses: the ad network's published sample units.
    AD_IDs Sample_Ids;
    /// Popup telling the player no rewarded ad is available; callers show it.
    GameObject* rewardNotAvailablePopUp = nullptr;
    /// The pre-roll overlay, in this manager's object tree.
    InterAd_Calling* Fake_load = nullptr;

    // ---- Run-time state ----
    AD_IDs ActiveAdIds;
    bool isAdNetworkInitialized = false;
    int32_t a = 0;

    std::shared_ptr<InterstitialAd> Interstitial_High_Ecpm;
    std::shared_ptr<RewardedAd> rewardBasedVideo;
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;
    bool rewardedInterstitialHighECPMLoaded = false;
    std::shared_ptr<AppOpenAd> appOpenAd;
    bool isShowingAd = false;

    std::shared_ptr<BannerView> SmallBanner_L_Medium_Ecpm, SmallBanner_L_Low_ECPM;
    std::shared_ptr<BannerView> SmallBanner_R_Medium_Ecpm, SmallBanner_R_Low_ECPM;
    std::shared_ptr<BannerView> MediumBannerMediumEcpm, MediumBannerLowEcpm;

    // Format statuses, tier flags and fallback hooks (shared by the run; reset when a manager
    // becomes the instance).
    static inline AdsStatus iAdStatus = AdsStatus::NotLoaded;
    static inline AdsStatus rAdStatus = AdsStatus::NotLoaded;
    static inline AdsStatus riAdStatus = AdsStatus::NotLoaded;
    static inline AdsStatus smallBannerStatus = AdsStatus::NotLoaded;
    static inline AdsStatus small2ndBannerStatus = AdsStatus::NotLoaded;
    static inline AdsStatus mediumBannerStatus = AdsStatus::NotLoaded;
    static inline bool Interstitial_HighEcpm = true;
    static inline bool RewardVideo_High_Ecpm = true;
    static inline bool FirstBanner_Medium_Ecpm = true, FirstBanner_Low_Ecpm = false;
    static inline bool SecondBanner_Medium_Ecpm = true, SecondBanner_Low_Ecpm = false;
    static inline bool Big_Banner_ME = true, Big_Banner_LE = false;
    static inline bool isSmallBannerLoadedFirst = false;
    static inline bool isSmallBannerLoadedSecond = false;
    static inline bool isMediumBannerLoaded = false;
    static inline FallbackHook Int_Fallback, RewardVideo_Fallback;
    static inline FallbackHook First_Small_Banner_Low_Ecpm, Second_Small_banner_Low_Ecpm;
    static inline FallbackHook MediumbannerLowEcpm;

    // ---- Life cycle and format internals (public for the overlay, the network and tests) ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitAdNetwork();
    void LoadScene();
    void MediationAdapterConsent(const std::string& AdapterClassname);

    void LoadInterAd();
    void InterAd_Show();

    void Load_Banner1();
    void Load_Banner2();
    void Load_M_Banner();
    void ShowMediumBanner(AdPosition pos);
    void Hide_Banner1();
    void Hide_Banner2();
    void HideMediumBannerEvent();

    void LoadRewarded_Ad();
    void ShowRewardedAd(Delegate_Reward _delegate);
    void LoadRewardedInterstitial();
    void ShowRewardedInterstitialAd(Delegate_Reward _delegate);
    /// Reward handler of the rewarded interstitial; it grants nothing, the close pays.
    void userEarnedRewardCallback(const Reward& reward);
    void LoadAppOpenAd();
    void OnAppStateChanged(AppState state);
    void ShowAppOpenAd();

    /// The ad network this manager talks to (the world's AdNetwork system).
    AdNetwork& network() const;
    /// How many times the app-state notifier has this manager subscribed (tests).
    int appStateSubscriptions() const { return appStateSubscriptions_; }

  private:
    void OnInitialized(const InitializationStatus& status);
    void ReadyStep();
    void BindIntersititialHighEcpmEvents(const std::shared_ptr<InterstitialAd>& ad);
    void BindRewardedEvents_H_Ecpm(const std::shared_ptr<RewardedAd>& ad);
    void adLoadCallbackHighECPM(const std::shared_ptr<RewardedInterstitialAd>& ad);
    void AppOpenEventHandlers(const std::shared_ptr<AppOpenAd>& ad);
    void BindSmallBanner(int slot, bool mediumTier, const std::shared_ptr<BannerView>& view);
    void BindMediumBanner(bool mediumTier, const std::shared_ptr<BannerView>& view);
    void ShowSmallBanner(int slot, AdPosition pos);
    void LoadSmallBanner(int slot);
    static void ResetRunState();
    static bool Online();

    /// Queues `action` on the network's main-thread executor; it is dropped if this manager is
    /// gone by then.
    void Post(std::function<void()> action);
    /// Wraps a handler so that it does nothing once this manager is gone.
    template <class... Args, class F>
    std::function<void(Args...)> Guard(F fn) {
        return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](Args... args) {
            if (alive.lock()) fn(args...);
        };
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    AdNetwork* network_ = nullptr;
    int appStateSubscriptions_ = 0;
    int appStateToken_ = 0;
};

}  // namespace furrow
