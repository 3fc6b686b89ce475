#pragma once
#include <memory>
#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdTypes.h"

namespace furrow {

class AdNetwork;

/// What every full-screen format shares: its full-screen events, whether it can be shown, and
/// its destruction. An ad is shown at most once.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd() = default;

    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<const AdError&> OnAdFullScreenContentFailed;

    /// Loaded, not yet shown and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    bool shown() const { return shown_; }
    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return unitId_; }
    /// When the app grants this rewarded ad's reward (WhenEarned unless the app says otherwise).
    void SetRewardGrant(RewardGrant grant) { grant_ = grant; }
    RewardGrant rewardGrant() const { return grant_; }
    /// Text form of the response information of the load that produced this ad.
    std::string GetResponseInfo() const;

  protected:
    FullScreenAd(AdNetwork& network, AdFormat format, std::string unitId);
    AdNetwork& network_;

  private:
    friend class AdNetwork;
    AdFormat format_;
    std::string unitId_;
    std::string responseId_;
    bool shown_ = false;
    bool destroyed_ = false;
    RewardGrant grant_ = RewardGrant::WhenEarned;
};

}  // namespace furrow

#include "platform/ads_sdk/AdNetwork.h"

namespace furrow {

/// Sends a load request for a new ad of type T; `handler` gets the ad, or null and the error.
template <class T>
void LoadFullScreenAd(AdNetwork& network, const std::string& unitId,
                      std::function<void(std::shared_ptr<T>, const AdError*)> handler) {
    auto ad = std::make_shared<T>(network, unitId);
    network.RequestLoad(ad->format(), unitId,
                        [ad, handler = std::move(handler)](const AdError* error) {
                            if (!handler) return;
                            if (error)
                                handler(nullptr, error);
                            else
                                handler(ad, nullptr);
                        });
}

}  // namespace furrow
