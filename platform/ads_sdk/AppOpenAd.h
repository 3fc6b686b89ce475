#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/AdPosition.h"
#include "platform/ads_sdk/FullScreenAd.h"

namespace furrow {

/// An app-open ad of the local ad network.
class AppOpenAd : public FullScreenAd {
  public:
    using LoadHandler = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;
    /// Loads an app-open ad for the unit, laid out for `orientation`.
    static void Load(AdNetwork& network, const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadHandler handler);
    void Show();

    AppOpenAd(AdNetwork& network, std::string adUnitId)
        : FullScreenAd(network, AdFormat::AppOpen, std::move(adUnitId)) {}
    ScreenOrientation orientation() const { return orientation_; }

  private:
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace furrow
