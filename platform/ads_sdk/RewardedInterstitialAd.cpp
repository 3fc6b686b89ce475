/*
 * Passes loading to LoadFullScreenAd, and showing, with the reward callback, to the network. Show
 * relies on the ad being owned by a shared_ptr.
 */
#include "platform/ads_sdk/RewardedInterstitialAd.h"

namespace furrow {

void RewardedInterstitialAd::Load(AdNetwork& network, const std::string& adUnitId,
                                  const AdRequest& request, LoadHandler handler) {
    LoadFullScreenAd<RewardedInterstitialAd>(network, adUnitId, std::move(handler));
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
    network_.ShowFullScreen(shared_from_this(), std::move(onReward));
}

}  // namespace furrow
