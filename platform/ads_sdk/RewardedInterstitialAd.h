#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/FullScreenAd.h"

namespace furrow {

/// A rewarded interstitial of the local ad network.
class RewardedInterstitialAd : public FullScreenAd {
  public:
    using LoadHandler =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, const AdError*)>;
    static void Load(AdNetwork& network, const std::string& adUnitId, const AdRequest& request,
                     LoadHandler handler);
    /// Opens the ad; `onReward` runs when the player has watched it long enough.
    void Show(std::function<void(const Reward&)> onReward);

    RewardedInterstitialAd(AdNetwork& network, std::string adUnitId)
        : FullScreenAd(network, AdFormat::RewardedInterstitial, std::move(adUnitId)) {}
};

}  // namespace furrow
