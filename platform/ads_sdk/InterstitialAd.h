/*
 * Declares the full-screen format whose Show takes no reward callback.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/FullScreenAd.h"

namespace furrow {

/// An interstitial of the local ad network.
class InterstitialAd : public FullScreenAd {
  public:
    using LoadHandler = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
    static void Load(AdNetwork& network, const std::string& adUnitId, const AdRequest& request,
                     LoadHandler handler);
    void Show();

    // Public because std::make_shared in LoadFullScreenAd calls it. Show needs an ad owned by a
    // shared_ptr, since it uses shared_from_this.
    InterstitialAd(AdNetwork& network, std::string adUnitId)
        : FullScreenAd(network, AdFormat::Interstitial, std::move(adUnitId)) {}
};

}  // namespace furrow
