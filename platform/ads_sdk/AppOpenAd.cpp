/*
 * Loads app-open adverts through the shared full-screen loader and shows them through the network.
 */
#include "platform/ads_sdk/AppOpenAd.h"

namespace furrow {

void AppOpenAd::Load(AdNetwork& network, const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadHandler handler) {
    LoadFullScreenAd<AppOpenAd>(network, adUnitId,
                                [orientation, handler = std::move(handler)](
                                    std::shared_ptr<AppOpenAd> ad, const AdError* error) {
                                    // The ad is null on failure. Orientation is set first so the
                                    // handler sees it.
                                    if (ad) ad->orientation_ = orientation;
                                    if (handler) handler(std::move(ad), error);
                                });
}

// App-open adverts earn nothing, hence the null reward handler.
void AppOpenAd::Show() { network_.ShowFullScreen(shared_from_this(), nullptr); }

}  // namespace furrow
