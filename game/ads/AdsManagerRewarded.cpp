// Rewarded ads, rewarded interstitials and app-open ads of the ad manager.
#include "game/ads/AdEvents.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsEvents.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/AppOpenAd.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sdk/RewardedInterstitialAd.h"
#include "platform/core/Log.h"

namespace furrow {
namespace {
void ReportRewardedEvent(AdEvents e) { AnalyticsEvents::LogSender(e); }

// A load callback can report failure with no ad and no error object; the text is then "no ad"
// instead of a null dereference.
std::string ErrorText(const AdError* error) {
    return error ? error->ToString() : std::string("no ad");
}
}  // namespace

// ---------------------------------------------------------------- rewarded ad

void AdsManager::LoadRewarded_Ad() {
    // Each check prevents a pointless or duplicate request: the network is not ready, a showable
    // ad is already held, a request is running, the device is offline, or the rewarded unit has
    // been given up after a failed load.
    if (!isAdNetworkInitialized) return;
    if (IsRewardedAdReady()) return;
    if (rAdStatus == AdsStatus::Loading) return;
    if (!Online() || !RewardVideo_High_Ecpm) return;
    rAdStatus = AdsStatus::Loading;  // at once: see LoadInterAd
    Post([this] {
        AdRequest request;
        RewardVideo_Fallback.Register(this, "LoadRewarded_Ad", [this] { LoadRewarded_Ad(); });
        ReportRewardedEvent(AdEvents::LoadRewarded_Ad_High_Ecpm);
        rAdStatus = AdsStatus::Loading;
        // The answer may come after the manager has been destroyed. Guard then drops it, so the
        // captured `this` is not used.
        RewardedAd::Load(
            network(), ActiveAdIds.Rewarded_Ad, request,
            Guard<std::shared_ptr<RewardedAd>, const AdError*>(
                [this](const std::shared_ptr<RewardedAd>& ad, const AdError* error) {
                    if (!ad || error) {
                        Log::Debug("Rewarded ad failed to load an ad with error : " +
                                   ErrorText(error));
                        // Giving up the unit also makes LoadRewarded_Ad return at its first
                        // checks, so one failure leads to one Raise and not to a loop of requests.
                        if (RewardVideo_High_Ecpm) {
                            rAdStatus = AdsStatus::NoInventory;
                            RewardVideo_High_Ecpm = false;
                            RewardVideo_Fallback.Raise();
                        }
                        return;
                    }
                    Log::Debug("Rewarded ad loaded with response : " + ad->GetResponseInfo());
                    // The member keeps the ad alive. Binding below is posted with a weak pointer,
                    // so without this reference the ad could be gone before its handlers are
                    // attached.
                    rewardBasedVideo = ad;
                    BindRewardedEvents_H_Ecpm(ad);
                    if (RewardVideo_High_Ecpm) {
                        RewardVideo_Fallback.Unregister(this, "LoadRewarded_Ad");
                        rAdStatus = AdsStatus::Loaded;
                    }
                }));
    });
}

// Attaches the full-screen events on the main-thread queue. The handlers capture the manager but
// not the ad, so the ad's events do not hold a reference to the ad itself.
void AdsManager::BindRewardedEvents_H_Ecpm(const std::shared_ptr<RewardedAd>& loaded) {
    std::weak_ptr<RewardedAd> weak = loaded;
    Post([this, weak] {
        auto ad = weak.lock();
        if (!ad) return;
        ad->OnAdFullScreenContentOpened.Add(Guard<>([this] {
            if (RewardVideo_High_Ecpm) {
                RewardVideo_Fallback.Unregister(this, "LoadRewarded_Ad");
                // An opened ad no longer counts as loaded stock, so the status goes back to
                // NotLoaded while it is on screen.
                rAdStatus = AdsStatus::NotLoaded;
            }
            Log::Debug("Rewarded ad full screen content opened.");
        }));
        ad->OnAdFullScreenContentClosed.Add(Guard<>([this] {
            if (RewardVideo_High_Ecpm) {
                RewardVideo_Fallback.Unregister(this, "LoadRewarded_Ad");
                // Status and pointer are cleared before the reload, because LoadRewarded_Ad
                // returns early while the status is Loading or a held ad can still be shown.
                rAdStatus = AdsStatus::NotLoaded;
                rewardBasedVideo.reset();
                LoadRewarded_Ad();
            }
            Log::Debug("Rewarded ad full screen content closed.");
        }));
        ad->OnAdFullScreenContentFailed.Add(Guard<const AdError&>([](const AdError& e) {
            if (RewardVideo_High_Ecpm) rAdStatus = AdsStatus::NotLoaded;
            Log::Debug("Rewarded ad failed to open full screen content with error : " +
                       e.ToString());
        }));
    });
}

// Holding an ad is not enough; CanShowAd is asked on each call, so the answer follows the ad's
// present state and not rAdStatus.
bool AdsManager::IsRewardedAdReady() const {
    return rewardBasedVideo && rewardBasedVideo->CanShowAd();
}

void AdsManager::ShowRewardedAd(Delegate_Reward _delegate) {
    if (!RewardVideo_High_Ecpm) return;
    // Stored before the readiness check, so the newest request replaces the older callback even
    // when no ad can be shown. The rewarded interstitial uses the same NotifyReward, so whichever
    // format pays calls the latest callback stored.
    NotifyReward = std::move(_delegate);
    if (!IsRewardedAdReady()) return;
    rewardBasedVideo->Show(Guard<const Reward&>([this](const Reward&) {
        if (!RewardVideo_High_Ecpm) return;
        // Calls a copy, because the callback may itself start another rewarded request and
        // overwrite NotifyReward while it is still running. An empty callback is skipped.
        if (Delegate_Reward reward = NotifyReward) reward();
        RewardVideo_Fallback.Unregister(this, "LoadRewarded_Ad");
    }));
}

// ---------------------------------------------------------------- rewarded interstitial

void AdsManager::LoadRewardedInterstitial() {
    // There is a single tier here: no fallback hook and no flag that gives the unit up.
    if (!isAdNetworkInitialized || IsRewardedInterstitialAdReady() ||
        riAdStatus == AdsStatus::Loading || !Online())
        return;
    riAdStatus = AdsStatus::Loading;  // at once: see LoadInterAd
    Post([this] {
        AdRequest request;
        ReportRewardedEvent(AdEvents::LoadRewardedInterstitialAd_H_ECPM);
        riAdStatus = AdsStatus::Loading;
        RewardedInterstitialAd::Load(
            network(), ActiveAdIds.Interstitial_Rewarded_Ad, request,
            Guard<std::shared_ptr<RewardedInterstitialAd>, const AdError*>(
                [this](const std::shared_ptr<RewardedInterstitialAd>& ad, const AdError* error) {
                    if (!ad || error) {
                        Log::Debug("rewarded interstitial ad failed to load an ad with error : " +
                                   ErrorText(error));
                        // Leaving Loading is what allows a later call to request this format
                        // again; nothing here retries by itself.
                        riAdStatus = AdsStatus::NoInventory;
                        return;
                    }
                    Log::Debug("Rewarded interstitial ad loaded with response : " +
                               ad->GetResponseInfo());
                    rewardedInterstitialAd = ad;
                    adLoadCallbackHighECPM(ad);
                    // Marks the new ad as unused. IsRewardedInterstitialAdReady needs this flag as
                    // well as the pointer.
                    rewardedInterstitialHighECPMLoaded = true;
                }));
    });
}

void AdsManager::adLoadCallbackHighECPM(const std::shared_ptr<RewardedInterstitialAd>& loaded) {
    std::weak_ptr<RewardedInterstitialAd> weak = loaded;
    Post([this, weak] {
        auto ad = weak.lock();
        if (!ad) return;
        ad->OnAdFullScreenContentOpened.Add(Guard<>([] {
            ReportRewardedEvent(AdEvents::RewardedInterstitialAdDisplayed_H_ECPM);
            riAdStatus = AdsStatus::NotLoaded;
            Log::Debug("Rewarded interstitial ad full screen content opened.");
        }));
        ad->OnAdFullScreenContentClosed.Add(Guard<>([this] {
            // The flag and the status must both be cleared before the reload at the end of this
            // handler, since LoadRewardedInterstitial does nothing while an ad counts as ready or
            // a load is running.
            rewardedInterstitialHighECPMLoaded = false;
            riAdStatus = AdsStatus::NotLoaded;
            // This format pays on closing, whether or not the player watched it to the end.
            if (Delegate_Reward reward = NotifyReward) reward();
            // Reloading comes after the payout, so the callback runs before the next request is
            // started.
            LoadRewardedInterstitial();
            Log::Debug("Rewarded interstitial ad full screen content closed.");
        }));
        ad->OnAdFullScreenContentFailed.Add(Guard<const AdError&>([](const AdError& e) {
            riAdStatus = AdsStatus::NotLoaded;
            Log::Debug("Rewarded interstitial ad failed to open full screen content with error : " +
                       e.ToString());
        }));
    });
}

// The pointer remains set after the ad has closed, so the flag is what tells a fresh ad from a
// used one.
bool AdsManager::IsRewardedInterstitialAdReady() const {
    return rewardedInterstitialAd && rewardedInterstitialHighECPMLoaded;
}

void AdsManager::ShowRewardedInterstitialAd(Delegate_Reward _delegate) {
    // As in ShowRewardedAd, the callback is stored even when nothing is ready. When both formats
    // are shown in turn, this store replaces the one made by the rewarded ad's turn.
    NotifyReward = std::move(_delegate);
    if (!IsRewardedInterstitialAdReady()) return;
    // Its close pays (see the closed event), so its card says closing early still earns.
    rewardedInterstitialAd->SetRewardGrant(RewardGrant::OnClose);
    rewardedInterstitialAd->Show(
        Guard<const Reward&>([this](const Reward& r) { userEarnedRewardCallback(r); }));
}

void AdsManager::userEarnedRewardCallback(const Reward& reward) {
    Log::Debug("Rewarded interstitial ad watched to the end: " + reward.Type);
}

// ---------------------------------------------------------------- app-open ad

void AdsManager::LoadAppOpenAd() {
    // One app-open ad is held at a time. A held ad blocks further loading, so the handlers that
    // finish with an ad have to release it before they schedule the next load.
    if (!isAdNetworkInitialized || appOpenAd || !Online()) return;
    AppOpenAd::Load(
        network(), ActiveAdIds.AppOpen_Ad, App_Orientation, AdRequest{},
        Guard<std::shared_ptr<AppOpenAd>, const AdError*>(
            [this](const std::shared_ptr<AppOpenAd>& ad, const AdError* error) {
                if (!ad || error) {
                    Log::Debug("Failed to load the ad. (reason: " + ErrorText(error) + ")");
                    // A failed load leaves appOpenAd null and schedules no retry; the delayed
                    // reload belongs to the closed and failed-to-show events.
                    return;
                }
                appOpenAd = ad;
            }));
}

// Only the change to the foreground matters; other states are ignored.
void AdsManager::OnAppStateChanged(AppState state) {
    if (state == AppState::Foreground) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
    // An ad already asked to show cannot show again; asking twice would only fail the second
    // show and throw the first one away while it is on screen.
    if (!isAdNetworkInitialized || !appOpenAd || isShowingAd || !appOpenAd->CanShowAd()) return;
    // Handlers are attached just before Show, so they are in place for its first event. The check
    // above rejects an ad that was already asked to show, which keeps one ad from collecting two
    // sets of handlers.
    AppOpenEventHandlers(appOpenAd);
    appOpenAd->Show();
}

void AdsManager::AppOpenEventHandlers(const std::shared_ptr<AppOpenAd>& ad) {
    ad->OnAdFullScreenContentOpened.Add(Guard<>([this] {
        Log::Debug("Displayed app open ad");
        // Stays true from opening to closing and makes ShowAppOpenAd return during that time, for
        // example when the app comes to the foreground again with the ad still up.
        isShowingAd = true;
        Log::Debug("App open ad full screen content opened.");
    }));
    ad->OnAdFullScreenContentClosed.Add(Guard<>([this] {
        Log::Debug("Closed app open ad");
        // Released first, because LoadAppOpenAd returns at once while an ad is held; the delayed
        // call below would otherwise load nothing.
        appOpenAd.reset();
        isShowingAd = false;
        Invoke("LoadAppOpenAd", 2.0f, [this] { LoadAppOpenAd(); });
    }));
    // An ad that could not be presented is dropped and replaced after the same 2.0 delay as a
    // closed one. isShowingAd is left alone, as only the opened event sets it.
    ad->OnAdFullScreenContentFailed.Add(Guard<const AdError&>([this](const AdError& e) {
        Log::Debug("Failed to present the ad (reason: " + e.GetMessage() + ")");
        appOpenAd.reset();
        Invoke("LoadAppOpenAd", 2.0f, [this] { LoadAppOpenAd(); });
    }));
}

}  // namespace furrow
