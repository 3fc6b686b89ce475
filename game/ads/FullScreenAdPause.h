#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace furrow {

/// Holds game time while a full-screen advert is on screen, so a level's clock, physics and
/// intro do not go on behind it; play goes on from where it stood when the advert closes, with
/// the time scale the game set (a pause stays a pause). It checks once a frame after the ad
/// network's answers, so the frame an advert opens in is the last one that runs.
///
/// It must sit on an object that stays active across scene loads (the ad manager's).
class FullScreenAdPause : public Component {
  public:
    void Start() override;
    void OnDisable() override;

  private:
    Routine Watch();
    void Check();
};

}  // namespace furrow
