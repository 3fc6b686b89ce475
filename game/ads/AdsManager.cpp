/*
 * Keeps a single ad manager alive across scene changes, brings up the ad network and runs the
 * interstitial from load to close. Control goes from Start through InitAdNetwork and OnInitialized
 * to ReadyStep, which requests the first ad of each format. Network results come back through
 * handlers wrapped by Guard, and deferred work goes through Post; both test alive_, so nothing
 * runs on a destroyed manager. Statuses and tier flags are static and outlive an instance, which
 * is why they are reset when a manager takes over and when it goes.
 */
#include "game/ads/AdsManager.h"

#include "game/ads/AdEvents.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/ads/InterAd_Calling.h"
#include "game/ads/Logging.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Reachability.h"

namespace furrow {
namespace {
void Report(AdEvents e) { AnalyticsEvents::LogSender(e); }
}  // namespace

// ---------------------------------------------------------------- life cycle

void AdsManager::Awake() {
    Device::SetSleepTimeout(Device::kNeverSleep);
    // The duplicate leaves before touching any static state. Start and OnDestroy repeat the
    // Instance test because they can still be called on it.
    if (Instance && Instance != this) {
        // A second services scene: the first manager stays, this copy goes.
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    // Statics may still hold values from an earlier manager, so they are cleared before anything
    // here reads them.
    ResetRunState();
    network_ = world().GetOrAddSystem<AdNetwork>();
    world().DontDestroyOnLoad(&gameObject());
    Log::Debug(std::string("isTest  ") + (Test_Ads ? "True" : "False"));
    // The choice is made once; loaders use ActiveAdIds and never look at Test_Ads.
    if (!Test_Ads) {
        ActiveAdIds = Ad_Ids;
    } else {
        // The network publishes one sample unit per full-screen format and one for banners.
        AD_IDs ids;
        ids.AdNetworkAppID = Sample_Ids.AdNetworkAppID;
        ids.Intersitial = Sample_Ids.Intersitial;
        ids.Rewarded_Ad = Sample_Ids.Rewarded_Ad;
        ids.Interstitial_Rewarded_Ad = Sample_Ids.Interstitial_Rewarded_Ad;
        ids.AppOpen_Ad = Sample_Ids.AppOpen_Ad;
        ids.Banner_1_ME = ids.Banner_1_LE = ids.Banner_2_ME = ids.Banner_2_LE = ids.Big_Banner_ME =
            ids.Big_Banner_LE = Sample_Ids.Banner_1_ME;
        ActiveAdIds = ids;
    }
}

// The two timers are independent: the network starts at 1 s and the scene change comes at 6 s,
// which gives initialization and the first loads about five seconds. LoadScene doesn't wait for
// them to finish.
void AdsManager::Start() {
    if (Instance != this) return;
    Invoke("InitAdNetwork", 1.0f, [this] { InitAdNetwork(); });
    Invoke("LoadScene", 6.0f, [this] { LoadScene(); });
}

void AdsManager::OnDestroy() {
    // Comes first, and for a duplicate too: once alive_ is empty, queued actions and network
    // handlers that captured `this` do nothing.
    alive_.reset();
    // A duplicate must stop here, or it would clear the Instance and the shared state of the
    // manager that stays.
    if (Instance != this) return;
    // The token means something only after ReadyStep has subscribed, hence the count test.
    if (network_ && appStateSubscriptions_ > 0) network_->AppStateChanged.Remove(appStateToken_);
    Instance = nullptr;
    ResetRunState();
}

// Puts every format at its starting tier: the high and medium flags true, the low flags false.
// Members of the instance, such as the loaded ads and the reward turn, are not touched.
void AdsManager::ResetRunState() {
    NotifyReward = nullptr;
    iAdStatus = rAdStatus = riAdStatus = AdsStatus::NotLoaded;
    smallBannerStatus = small2ndBannerStatus = mediumBannerStatus = AdsStatus::NotLoaded;
    Interstitial_HighEcpm = RewardVideo_High_Ecpm = true;
    FirstBanner_Medium_Ecpm = SecondBanner_Medium_Ecpm = Big_Banner_ME = true;
    FirstBanner_Low_Ecpm = SecondBanner_Low_Ecpm = Big_Banner_LE = false;
    isSmallBannerLoadedFirst = isSmallBannerLoadedSecond = isMediumBannerLoaded = false;
    // The registered callbacks capture a manager's `this`, so none may be left for the next
    // manager's Raise to call.
    for (FallbackHook* h : {&Int_Fallback, &RewardVideo_Fallback, &First_Small_Banner_Low_Ecpm,
                            &Second_Small_banner_Low_Ecpm, &MediumbannerLowEcpm})
        h->Clear();
}

// Before Awake has stored the pointer, the system is looked up on each call, so the result is
// valid at any time.
AdNetwork& AdsManager::network() const {
    return network_ ? *network_ : *world().GetOrAddSystem<AdNetwork>();
}

bool AdsManager::Online() { return Reachability::Online(); }

void AdsManager::Post(std::function<void()> action) {
    // Only a weak reference travels with the action; a shared one would keep alive_ set and defeat
    // the test.
    network().RunOnMainThread([alive = std::weak_ptr<bool>(alive_), action = std::move(action)] {
        if (alive.lock()) action();
    });
}

void AdsManager::LoadScene() {
    if (loadScene) world().scenes().LoadScene(2);
}

// Initialization can finish after the manager is gone, so the callback is guarded.
void AdsManager::InitAdNetwork() {
    Report(AdEvents::Initializing);
    network().Initialize(Guard<const InitializationStatus&>(
        [this](const InitializationStatus& status) { OnInitialized(status); }));
}

void AdsManager::OnInitialized(const InitializationStatus& status) {
    // Each adapter is judged alone: one that isn't ready is logged and skipped, and the others
    // still go on. With two ready adapters, Initialized is sent twice.
    for (const auto& [className, adapter] : status.getAdapterStatusMap()) {
        if (adapter.InitializationState == AdapterState::NotReady) {
            Logging::Log("IPS -> Adapter: " + adapter.Description + " not ready.Name=" + className);
        } else {
            Report(AdEvents::Initialized);
            MediationAdapterConsent(className);
        }
    }
}

// Names are matched by substring and the tests are independent, so ReadyStep can run more than
// once in one initialization. The steps it starts have to tolerate that.
void AdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
    if (AdapterClassname.find("ExampleClass") != std::string::npos) ReadyStep();
    if (AdapterClassname.find(AdNetwork::kCoreAdapterClassName) != std::string::npos) ReadyStep();
}

void AdsManager::ReadyStep() {
    // Must precede the loads: LoadInterAd returns at once while this is false.
    isAdNetworkInitialized = true;
    LoadAppOpenAd();
    Load_Banner1();
    Load_Banner2();
    Load_M_Banner();
    LoadInterAd();
    LoadRewardedInterstitial();
    LoadRewarded_Ad();
    // One subscription is enough: a second one would ask for the app-open ad twice on every
    // return to the foreground.
    if (appStateSubscriptions_ == 0) {
        appStateToken_ = network().AppStateChanged.Add(
            Guard<AppState>([this](AppState state) { OnAppStateChanged(state); }));
        ++appStateSubscriptions_;
    }
}

// ---------------------------------------------------------------- operations for callers

void AdsManager::Show_Ad_Inter(LoadingComplete onComplete, bool fakeLoading) {
    // All three conditions are needed for the pre-roll; without them the caller goes straight on.
    // The flag and callback are stored before the overlay opens, so it starts with this request's
    // values.
    if (Fake_load && Online() && InterAdReady()) {
        Fake_load->IsFakeLoading = fakeLoading;
        Fake_load->Notify = std::move(onComplete);
        Fake_load->OpenFake_Loading();
        return;
    }
    if (onComplete) onComplete();
}

void AdsManager::ShowInterstitialAd() { InterAd_Show(); }

// Looks only at the ad itself. InterAd_Show also requires initialization and the tier flag.
bool AdsManager::InterAdReady() const {
    return Interstitial_High_Ecpm && Interstitial_High_Ecpm->CanShowAd();
}

void AdsManager::Show_Ad_Reward(Delegate_Reward _delegate) {
    // The turn flips whether or not an ad was shown. From a = 0, the first call asks for the
    // rewarded ad and sets 1, the second asks for the rewarded interstitial and sets 0.
    if (a == 0) {
        ShowRewardedAd(std::move(_delegate));
        a = 1;
    } else {
        ShowRewardedInterstitialAd(std::move(_delegate));
        a = 0;
    }
}

bool AdsManager::IsRewardAdReady() const {
    return IsRewardedAdReady() || IsRewardedInterstitialAdReady();
}

void AdsManager::MainMenuBanner(bool val) {
    // Queued as one action, so both banners change in the same step.
    Post([this, val] {
        if (val) {
            Log::Debug("MainMenu");
            Show_Banner1(AdPosition::Top);
            Hide_Banner2();
        } else {
            Show_Banner1(AdPosition::TopLeft);
            Show_Banner2(AdPosition::TopRight);
        }
    });
}

void AdsManager::Hide_BannerAd1() { Hide_Banner1(); }
void AdsManager::Hide_BannerAd2() { Hide_Banner2(); }
void AdsManager::Show_BannerAd_Medium(AdPosition ad_pos) { ShowMediumBanner(ad_pos); }
void AdsManager::Hide_BannerAd_Medium() { HideMediumBannerEvent(); }

// ---------------------------------------------------------------- interstitial

void AdsManager::LoadInterAd() {
    // Each early return leaves the status as it was and schedules nothing, so a load skipped here
    // waits for another call.
    if (!isAdNetworkInitialized) return;
    if (InterAdReady()) return;
    if (iAdStatus == AdsStatus::Loading) return;
    if (!Online() || !Interstitial_HighEcpm) return;
    // Marked at once, not only when the queued request runs, so that a second call in the same
    // frame (the ready step running twice) cannot send a second request.
    iAdStatus = AdsStatus::Loading;
    Post([this] {
        AdRequest request;
        Int_Fallback.Register(this, "LoadInterAd", [this] { LoadInterAd(); });
        iAdStatus = AdsStatus::Loading;
        Report(AdEvents::LoadInterstitial_High_Ecpm);
        // The result may arrive much later, hence the guard. An ad counts as loaded only when the
        // pointer is set and no error came with it.
        InterstitialAd::Load(
            network(), ActiveAdIds.Intersitial, request,
            Guard<std::shared_ptr<InterstitialAd>, const AdError*>(
                [this](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                    if (!ad || error) {
                        Log::Debug("interstitial ad failed to load an ad with error : " +
                                   (error ? error->ToString() : std::string("no ad")));
                        iAdStatus = AdsStatus::NoInventory;
                        Report(AdEvents::Interstitial_NoInventory_High_Ecpm);
                        Interstitial_HighEcpm = false;
                        Int_Fallback.Raise();
                        Invoke("LoadInterAd", 3.0f, [this] { LoadInterAd(); });
                        return;
                    }
                    Log::Debug("Interstitial ad loaded with response : " + ad->GetResponseInfo());
                    // The field holds the owning reference that this class keeps. The binder takes
                    // a weak one, so the ad has to be stored here to live until it is shown.
                    Interstitial_High_Ecpm = ad;
                    BindIntersititialHighEcpmEvents(ad);
                    iAdStatus = AdsStatus::Loaded;
                    Int_Fallback.Unregister(this, "LoadInterAd");
                    Interstitial_HighEcpm = true;
                }));
    });
}

void AdsManager::BindIntersititialHighEcpmEvents(const std::shared_ptr<InterstitialAd>& loaded) {
    // Bound to the ad that was loaded, once: binding whatever the field holds when the queued
    // work runs could give one ad two sets of handlers.
    std::weak_ptr<InterstitialAd> weak = loaded;
    // The ad stores these handlers, so capturing it by shared pointer would make it own itself and
    // never be freed.
    Post([this, weak] {
        auto ad = weak.lock();
        if (!ad) return;
        ad->OnAdFullScreenContentOpened.Add(Guard<>([this] {
            iAdStatus = AdsStatus::NotLoaded;
            if (Interstitial_HighEcpm) {
                Report(AdEvents::Interstitial_Displayed_High_Ecpm);
                Int_Fallback.Unregister(this, "LoadInterAd");
            }
        }));
        // Closing destroys the used ad and asks for the next one 3 s later, so an interstitial is
        // normally waiting again by the next show.
        ad->OnAdFullScreenContentClosed.Add(Guard<>([this, weak] {
            iAdStatus = AdsStatus::NotLoaded;
            if (!Interstitial_HighEcpm) return;
            if (auto closed = weak.lock()) closed->Destroy();
            Report(AdEvents::Interstitial_Closed_High_Ecpm);
            Int_Fallback.Unregister(this, "LoadInterAd");
            Interstitial_HighEcpm = true;
            Invoke("LoadInterAd", 3.0f, [this] { LoadInterAd(); });
        }));
    });
}

void AdsManager::InterAd_Show() {
    // When a condition fails, the call ends silently: no event, no callback. Otherwise WillDisplay
    // is reported before Show, which keeps it ahead of the Displayed event from the opened
    // handler.
    if (isAdNetworkInitialized && Interstitial_HighEcpm && InterAdReady()) {
        Report(AdEvents::Interstitial_WillDisplay_High_Ecpm);
        Interstitial_High_Ecpm->Show();
    }
}

}  // namespace furrow
