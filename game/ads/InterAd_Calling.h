#pragma once
#include "game/ads/AdsManager.h"
#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// The pre-roll before an interstitial: shows its panel, holds the game (time scale 0) for 2 s
/// of real time, restarts it (unless the game set the time scale itself meanwhile), asks the ad
/// manager to show the interstitial and, 0.1 s of real time later, hands over to the pending
/// callback (or to the fake-loading panel). The game stays held while the advert is on screen
/// (FullScreenAdPause), so the hand-over is timed in real seconds.
///
/// It must sit on an object that stays active (routines end with a hidden object); the panels it
/// shows and hides are separate objects.
class InterAd_Calling : public Component {
  public:
    /// The overlay panel shown during the pre-roll.
    GameObject* Loading = nullptr;
    /// The fake-loading panel.
    GameObject* FakeLoading = nullptr;
    /// The pending callback; a new request replaces it.
    LoadingComplete Notify;
    /// Finish with the fake-loading panel instead of the callback.
    bool IsFakeLoading = false;

    /// Shows the overlay panel and starts the pre-roll; the time scale is 0 when this returns.
    void OpenFake_Loading();
    void ShowNextScreen();
    void Fake_Load();

    /// Real seconds the pre-roll holds the game, and from the show to the callback.
    static constexpr double kPreRollSeconds = 2.0;
    static constexpr float kAfterShowSeconds = 0.1f;

  private:
    Routine ShowInt();
};

}  // namespace furrow
