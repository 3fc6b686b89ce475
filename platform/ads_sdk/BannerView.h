#pragma once
#include <memory>
#include <string>

#include "platform/ads_sdk/AdEvent.h"
#include "platform/ads_sdk/AdPosition.h"
#include "platform/ads_sdk/AdTypes.h"

namespace furrow {

class AdNetwork;

/// A banner view of the local ad network. A new view is visible, as the network makes it; it
/// shows its advert once a load has succeeded (the window draws loaded, visible views).
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    static std::shared_ptr<BannerView> Create(AdNetwork& network, std::string adUnitId, AdSize size,
                                              AdPosition position);

    AdEvent<> OnBannerAdLoaded;
    AdEvent<const AdError&> OnBannerAdLoadFailed;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;

    /// Requests an advert for the view; the answer raises OnBannerAdLoaded or
    /// OnBannerAdLoadFailed. A failure leaves an earlier advert in place.
    void LoadAd(const AdRequest& request);
    /// Show, Hide and SetPosition throw std::logic_error on a destroyed view.
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy() { destroyed_ = true; }
    /// The player taps the banner: its landing page opens full screen until it is closed.
    void Click();

    const std::string& adUnitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    std::string GetResponseInfo() const;

    BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position);

  private:
    void CheckAlive(const char* operation) const;

    AdNetwork& network_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::string responseId_;
};

}  // namespace furrow
