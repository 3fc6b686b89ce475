#pragma once
#include <functional>
#include <string>

#include "platform/ads_sdk/AdTypes.h"

namespace furrow {

class AdNetwork;

/// A full-screen advert on screen: an interstitial, a rewarded format, an app-open advert or the
/// landing page of a tapped banner. The window draws it over the game and gives the player a
/// close button; headless runs close it after a set time (AdNetworkSettings::autoCloseSeconds).
class AdOverlay {
  public:
    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return unitId_; }
    /// Real seconds the advert has been open.
    double openSeconds() const { return openSeconds_; }
    /// Real seconds of watching left before a rewarded format earns its reward; 0 for formats
    /// without a reward and once the reward is earned.
    double secondsLeft() const { return secondsLeft_; }
    bool rewarded() const { return rewarded_; }
    /// When the app grants the reward of a rewarded format.
    RewardGrant rewardGrant() const { return grant_; }
    bool rewardEarned() const { return earned_; }
    bool closed() const { return closed_; }
    /// The player closes the advert. A rewarded format closed before its watching time is over
    /// is not reported earned. The close event reaches the ad at the network's next frame step.
    void Close();

  private:
    friend class AdNetwork;
    AdNetwork* network_ = nullptr;
    AdFormat format_ = AdFormat::Interstitial;
    std::string unitId_;
    double openSeconds_ = 0;
    double secondsLeft_ = 0;
    bool rewarded_ = false;
    bool earned_ = false;
    RewardGrant grant_ = RewardGrant::WhenEarned;
    bool closed_ = false;
    std::function<void()> onEarned_;
    std::function<void()> onClosed_;
};

}  // namespace furrow
