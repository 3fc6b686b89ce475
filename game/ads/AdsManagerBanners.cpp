// The three banner slots of the ad manager: small banners 1 and 2 and the medium banner, each
// with a medium-value and a low-value unit and one fall-back from the first to the second.
#include "game/ads/AdEvents.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsEvents.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/core/Log.h"

namespace furrow {
namespace {

void ReportBannerEvent(AdEvents e) { AnalyticsEvents::LogSender(e); }

// One small banner slot's members, so both slots share one loader, binder and show.
struct SmallSlot {
    // These are references, so a write through a slot changes the manager's static flags, hooks
    // and view pointers directly.
    bool& medium;
    bool& low;
    bool& loaded;
    AdsStatus& status;
    FallbackHook& hook;
    std::shared_ptr<BannerView>& mediumView;
    std::shared_ptr<BannerView>& lowView;
    const std::string& mediumUnit;
    const std::string& lowUnit;
    // This one is a copy, and only the position the view is created with; a later show can move
    // the view elsewhere.
    AdPosition createdAt;
    // Key of the slot's entry in the fallback hook. Registering and unregistering must use the
    // same text.
    const char* loader;
};

// Maps 1 to the first banner and any other number to the second. The result refers into `m` and
// must not outlive it, which is why event handlers capture the slot number and call this again
// instead of keeping a SmallSlot.
SmallSlot Slot(AdsManager& m, int slot) {
    if (slot == 1)
        return {AdsManager::FirstBanner_Medium_Ecpm,
                AdsManager::FirstBanner_Low_Ecpm,
                AdsManager::isSmallBannerLoadedFirst,
                AdsManager::smallBannerStatus,
                AdsManager::First_Small_Banner_Low_Ecpm,
                m.SmallBanner_L_Medium_Ecpm,
                m.SmallBanner_L_Low_ECPM,
                m.ActiveAdIds.Banner_1_ME,
                m.ActiveAdIds.Banner_1_LE,
                m.banner1,
                "Load_Banner1"};
    return {AdsManager::SecondBanner_Medium_Ecpm,
            AdsManager::SecondBanner_Low_Ecpm,
            AdsManager::isSmallBannerLoadedSecond,
            AdsManager::small2ndBannerStatus,
            AdsManager::Second_Small_banner_Low_Ecpm,
            m.SmallBanner_R_Medium_Ecpm,
            m.SmallBanner_R_Low_ECPM,
            m.ActiveAdIds.Banner_2_ME,
            m.ActiveAdIds.Banner_2_LE,
            m.banner2,
            "Load_Banner2"};
}

// Null views are skipped, so hiding is allowed before either tier has been created.
void HideViews(const std::shared_ptr<BannerView>& a, const std::shared_ptr<BannerView>& b) {
    try {
        if (a) a->Hide();
        if (b) b->Hide();
    } catch (const std::exception&) {
        // A view the network no longer serves simply stays as it is.
    }
}

// Brings a view to the front at a position.
void Reveal(BannerView& view, AdPosition pos) {
    view.Hide();
    view.Show();
    view.SetPosition(pos);
}

}  // namespace

void AdsManager::Load_Banner1() { LoadSmallBanner(1); }
void AdsManager::Load_Banner2() { LoadSmallBanner(2); }

// Requests one tier per call. At the start medium is true and low is false, so the medium unit is
// tried; if it fails, the flags become false and true, the hook is raised, and the next pass
// through here takes the low branch.
void AdsManager::LoadSmallBanner(int slot) {
    SmallSlot s = Slot(*this, slot);
    // A load still on its way also stops a second one (the ready step can run twice), which
    // would otherwise leave the first view on screen with nothing left to hide it.
    if (s.loaded || s.status == AdsStatus::Loading || !Online()) return;
    std::shared_ptr<BannerView> view;
    if (s.medium) {
        view = BannerView::Create(network(), s.mediumUnit, AdSize::Banner, s.createdAt);
        s.mediumView = view;
        // Registered before the request goes out, so a failure finds the loader in place. Only the
        // medium tier registers, which limits the chain to one fall-back.
        s.hook.Register(this, s.loader, [this, slot] { LoadSmallBanner(slot); });
        BindSmallBanner(slot, true, view);
    } else {
        view = BannerView::Create(network(), s.lowUnit, AdSize::Banner, s.createdAt);
        s.lowView = view;
        BindSmallBanner(slot, false, view);
    }
    if (slot == 1) Log::Debug("Loading banner ad.");
    // Set before the request, so that the result's own status comes later and is not overwritten
    // with Loading.
    s.status = AdsStatus::Loading;
    view->LoadAd(AdRequest{});
}

// Attaches the handlers in a posted action, queued before the caller issues LoadAd. The queue
// holds only a weak pointer, so it does not keep a view alive that has been replaced or released
// meanwhile.
void AdsManager::BindSmallBanner(int slot, bool mediumTier,
                                 const std::shared_ptr<BannerView>& loaded) {
    std::weak_ptr<BannerView> weak = loaded;
    Post([this, slot, mediumTier, weak] {
        auto view = weak.lock();
        if (!view) return;
        if (mediumTier) {
            view->OnBannerAdLoaded.Add(Guard<>([this, slot] {
                SmallSlot s = Slot(*this, slot);
                // A medium result that arrives after the slot has moved to the low tier must not
                // change the slot's state.
                if (!s.medium) return;
                s.status = AdsStatus::Loaded;
                s.hook.Unregister(this, s.loader);
                s.loaded = true;
            }));
            view->OnBannerAdLoadFailed.Add(Guard<const AdError&>([this, slot](const AdError& e) {
                SmallSlot s = Slot(*this, slot);
                // Only the first medium failure switches tiers. A repeated one finds the flag
                // already cleared and does not raise the hook again.
                if (s.medium) {
                    // The order matters: status must leave Loading and the tier flags must flip
                    // before Raise, because the loader it triggers returns early while Loading and
                    // picks its unit from `medium`.
                    s.status = AdsStatus::NoInventory;
                    s.loaded = false;
                    s.medium = false;
                    s.low = true;
                    s.hook.Raise();
                }
                if (slot == 1)
                    Log::Debug("Banner view failed to load an ad with error : " + e.ToString());
            }));
        } else {
            view->OnBannerAdLoaded.Add(Guard<>([this, slot] {
                SmallSlot s = Slot(*this, slot);
                s.status = AdsStatus::Loaded;
                s.loaded = true;
            }));
            view->OnBannerAdLoadFailed.Add(Guard<const AdError&>([this, slot](const AdError&) {
                SmallSlot s = Slot(*this, slot);
                // The low tier is the last one, so no hook is raised. With `loaded` false and the
                // status no longer Loading, a later load call may request the low unit again.
                s.status = AdsStatus::NoInventory;
                s.loaded = false;
            }));
        }
    });
}

void AdsManager::Show_Banner1(AdPosition pos) { ShowSmallBanner(1, pos); }
void AdsManager::Show_Banner2(AdPosition pos) { ShowSmallBanner(2, pos); }

void AdsManager::ShowSmallBanner(int slot, AdPosition pos) {
    SmallSlot s = Slot(*this, slot);
    // Both tiers are hidden first, even before the network is initialised, so that a view left
    // over from the other tier does not stay beside the one revealed below.
    HideViews(s.mediumView, s.lowView);
    if (!isAdNetworkInitialized) return;
    try {
        // The tier flag picks the view, not the loaded flag, so a view whose request is still
        // running can be revealed too.
        if (s.medium && s.mediumView)
            Reveal(*s.mediumView, pos);
        else if (s.low && s.lowView)
            Reveal(*s.lowView, pos);
    } catch (const std::exception&) {
        // Showing a banner never fails toward the game.
    }
}

// Both tiers need hiding because the medium view is still held after a fall-back to the low one.
void AdsManager::Hide_Banner1() { HideViews(SmallBanner_L_Medium_Ecpm, SmallBanner_L_Low_ECPM); }
void AdsManager::Hide_Banner2() { HideViews(SmallBanner_R_Medium_Ecpm, SmallBanner_R_Low_ECPM); }

// Follows the same two-tier scheme as the small banners, with its own flags and hook:
// Big_Banner_ME selects the medium unit until a failure clears it, after which each call requests
// the low unit.
void AdsManager::Load_M_Banner() {
    if (isMediumBannerLoaded || mediumBannerStatus == AdsStatus::Loading || !Online()) return;
    std::shared_ptr<BannerView> view;
    if (Big_Banner_ME) {
        MediumbannerLowEcpm.Register(this, "Load_M_Banner", [this] { Load_M_Banner(); });
        ReportBannerEvent(AdEvents::MediumBanner_Load_MediumEcpm);
        view = BannerView::Create(network(), ActiveAdIds.Big_Banner_ME, AdSize::MediumRectangle,
                                  AdPosition::BottomLeft);
        MediumBannerMediumEcpm = view;
        BindMediumBanner(true, view);
    } else {
        ReportBannerEvent(AdEvents::MediumBanner_Load_LowEcpm);
        view = BannerView::Create(network(), ActiveAdIds.Big_Banner_LE, AdSize::MediumRectangle,
                                  AdPosition::BottomLeft);
        MediumBannerLowEcpm = view;
        BindMediumBanner(false, view);
    }
    mediumBannerStatus = AdsStatus::Loading;
    view->LoadAd(AdRequest{});
    // Keeps the rectangle off screen once requested; it appears only when ShowMediumBanner reveals
    // it. The small banners have no such step.
    view->Hide();
}

// As with the small banners, binding is posted and holds the view weakly. The handlers capture at
// most the manager and never the view, so a view's own events do not keep it alive.
void AdsManager::BindMediumBanner(bool mediumTier, const std::shared_ptr<BannerView>& loaded) {
    std::weak_ptr<BannerView> weak = loaded;
    Post([this, mediumTier, weak] {
        auto view = weak.lock();
        if (!view) return;
        if (mediumTier) {
            view->OnBannerAdLoaded.Add(Guard<>([this] {
                // Ignores a medium result that arrives after the fall-back, when the flags already
                // describe the low tier.
                if (!Big_Banner_ME) return;
                mediumBannerStatus = AdsStatus::Loaded;
                ReportBannerEvent(AdEvents::MediumBanner_Loaded_MediumEcpm);
                MediumbannerLowEcpm.Unregister(this, "Load_M_Banner");
                isMediumBannerLoaded = true;
            }));
            view->OnBannerAdLoadFailed.Add(Guard<const AdError&>([](const AdError&) {
                if (!Big_Banner_ME) return;
                // NotLoaded, like the flag changes below, has to be in place before Raise:
                // Load_M_Banner refuses to run while the status is Loading, and it reads
                // Big_Banner_ME to choose the unit.
                mediumBannerStatus = AdsStatus::NotLoaded;
                ReportBannerEvent(AdEvents::MediumBanner_NoInventory_MediumEcpm);
                Big_Banner_ME = false;
                Big_Banner_LE = true;
                isMediumBannerLoaded = false;
                MediumbannerLowEcpm.Raise();
            }));
            view->OnAdFullScreenContentOpened.Add(Guard<>([this] {
                if (Big_Banner_ME) {
                    ReportBannerEvent(AdEvents::MediumBanner_Displayed_MediumEcpm);
                    MediumbannerLowEcpm.Unregister(this, "Load_M_Banner");
                }
                Log::Debug("Banner view full screen content opened.");
            }));
            // Runs whichever tier is active by then, unlike the opened handler, which checks
            // Big_Banner_ME before it unregisters.
            view->OnAdFullScreenContentClosed.Add(Guard<>([this] {
                MediumbannerLowEcpm.Unregister(this, "Load_M_Banner");
                Log::Debug("Banner view full screen content closed.");
            }));
        } else {
            view->OnBannerAdLoaded.Add(Guard<>([] {
                ReportBannerEvent(AdEvents::MediumBanner_Loaded_LowEcpm);
                mediumBannerStatus = AdsStatus::Loaded;
                isMediumBannerLoaded = true;
            }));
            // Ends the chain without raising the hook. The low tier stays selected, so the next
            // call to Load_M_Banner tries that unit again.
            view->OnBannerAdLoadFailed.Add(Guard<const AdError&>([](const AdError&) {
                ReportBannerEvent(AdEvents::MediumBanner_NoInventory_LowEcpm);
                mediumBannerStatus = AdsStatus::NotLoaded;
                isMediumBannerLoaded = false;
            }));
            view->OnAdFullScreenContentOpened.Add(
                Guard<>([] { ReportBannerEvent(AdEvents::MediumBanner_Displayed_LowEcpm); }));
        }
    });
}

// Does nothing before initialisation or when the active tier has no view yet. The show event is
// reported before the reveal, so it counts attempts, including one that then throws.
void AdsManager::ShowMediumBanner(AdPosition pos) {
    if (!isAdNetworkInitialized) return;
    try {
        if (Big_Banner_ME && MediumBannerMediumEcpm) {
            ReportBannerEvent(AdEvents::MediumBanner_Show_MediumEcpm);
            Reveal(*MediumBannerMediumEcpm, pos);
        } else if (Big_Banner_LE && MediumBannerLowEcpm) {
            ReportBannerEvent(AdEvents::MediumBanner_Show_LowEcpm);
            Reveal(*MediumBannerLowEcpm, pos);
        }
    } catch (const std::exception&) {
        // Showing a banner never fails toward the game.
    }
}

void AdsManager::HideMediumBannerEvent() { HideViews(MediumBannerMediumEcpm, MediumBannerLowEcpm); }

}  // namespace furrow
