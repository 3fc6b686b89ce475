/*
 * Loads through LoadFullScreenAd and hands the reward callback to the network; Show needs the
 * shared_ptr ownership that Load sets up.
 */
#include "platform/ads_sdk/RewardedAd.h"

namespace furrow {

void RewardedAd::Load(AdNetwork& network, const std::string& adUnitId, const AdRequest& request,
                      LoadHandler handler) {
    LoadFullScreenAd<RewardedAd>(network, adUnitId, std::move(handler));
}

void RewardedAd::Show(std::function<void(const Reward&)> onReward) {
    network_.ShowFullScreen(shared_from_this(), std::move(onReward));
}

}  // namespace furrow
