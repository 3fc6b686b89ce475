/*
 * Loads through the shared LoadFullScreenAd template and shows through the network, where the null
 * stands for having no reward callback.
 */
#include "platform/ads_sdk/InterstitialAd.h"

namespace furrow {

void InterstitialAd::Load(AdNetwork& network, const std::string& adUnitId, const AdRequest& request,
                          LoadHandler handler) {
    LoadFullScreenAd<InterstitialAd>(network, adUnitId, std::move(handler));
}

void InterstitialAd::Show() { network_.ShowFullScreen(shared_from_this(), nullptr); }

}  // namespace furrow
