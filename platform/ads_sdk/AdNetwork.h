#pragma once
// Local stand-in for a mobile ad network's SDK. It is an engine system: everything it answers
// (initialisation, load results, full-screen and reward events, app-state changes, actions queued
// on its main-thread executor) is delivered in one first-in first-out queue that runs in the
// world's main-thread-queue phase. An answer is therefore never delivered before work queued
// ahead of it, such as the attachment of a view's event handlers.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdNetworkSettings.h"
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/ads_sdk/AdTypes.h"
#include "platform/core/EngineSystem.h"
#include "platform/ui/ServiceWidgets.h"

namespace furrow {

class BannerView;
class FullScreenAd;

class AdNetwork : public EngineSystem, public ServiceWidgetSource {
  public:
    /// Class name under which the network reports its own readiness in the adapter status map.
    static constexpr const char* kCoreAdapterClassName = "LocalAdNetwork.MobileAds";

    explicit AdNetwork(AdNetworkSettings settings = AdNetworkSettings::Defaults());
    ~AdNetwork() override;

    AdNetworkSettings& settings() { return settings_; }
    const AdNetworkSettings& settings() const { return settings_; }

    /// Starts the SDK; `done` receives the adapter status map after the initialisation latency.
    void Initialize(std::function<void(const InitializationStatus&)> done);
    bool initialized() const { return initialized_; }

    /// The main-thread executor: runs `action` at the next frame step, after everything queued
    /// before it. Safe to call from any thread.
    void RunOnMainThread(std::function<void()> action);

    /// The option to raise ad events on the main thread. This stand-in always delivers through
    /// its queue on the main thread; the option is kept so callers can check it was set.
    void SetRaiseAdEventsOnMainThread(bool on) { raiseOnMainThread_ = on; }
    bool raiseAdEventsOnMainThread() const { return raiseOnMainThread_; }

    /// The app-state notifier. The window backend reports focus changes with NotifyAppState
    /// (any thread); subscribers hear them at the next frame step.
    AdEvent<AppState> AppStateChanged;
    void NotifyAppState(AppState state);

    /// The full-screen advert on screen, or null.
    AdOverlay* overlay() const { return overlay_.get(); }
    /// Banner views that exist (not destroyed), in creation order, for drawing.
    std::vector<std::shared_ptr<BannerView>> banners() const;

    /// One entry per load request the network received, oldest first.
    struct LoadRecord {
        AdFormat format;
        std::string adUnitId;
    };
    const std::vector<LoadRecord>& loadRequests() const { return loads_; }
    int loadRequestCount(AdFormat format) const;
    int initializeCalls() const { return initializeCalls_; }
    /// Actions waiting in the queue and answers still on their way (tests).
    size_t pendingCount() const;

    void OnMainThreadQueue(World& world) override;
    /// Loaded, visible banners as strips; the advert on screen as a card with its close button.
    void AddWidgets(ServiceWidgets& out) override;

    // Used by the ad objects.
    /// Sends a load request; `deliver` gets null or the error once the format's latency passed.
    void RequestLoad(AdFormat format, const std::string& adUnitId,
                     std::function<void(const AdError*)> deliver);
    /// Opens a full-screen advert, or fails to open it; every outcome arrives through the queue.
    void ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad,
                        std::function<void(const Reward&)> onReward);
    /// Opens the landing page of a tapped banner.
    void OpenBannerContent(const std::shared_ptr<BannerView>& view);
    void RegisterBanner(const std::shared_ptr<BannerView>& view);
    uint64_t NextResponseId() { return ++responseSeq_; }

  private:
    friend class AdOverlay;
    struct Answer {
        int framesLeft;
        double secondsLeft;
        std::function<void()> deliver;
    };
    void Schedule(const AdLatency& latency, std::function<void()> deliver);
    void OpenOverlay(AdFormat format, const std::string& unit, double watchSeconds,
                     RewardGrant grant, std::function<void()> onEarned,
                     std::function<void()> onClosed);
    void OverlayClosed(AdOverlay* overlay);
    void AdvanceOverlay(double dt);

    AdNetworkSettings settings_;
    bool initialized_ = false;
    bool raiseOnMainThread_ = false;
    int initializeCalls_ = 0;
    uint64_t responseSeq_ = 0;

    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<Answer> answers_;

    std::shared_ptr<AdOverlay> overlay_;
    std::vector<std::shared_ptr<AdOverlay>> retired_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<LoadRecord> loads_;
};

}  // namespace furrow
