#pragma once
#include "platform/core/Component.h"

namespace furrow {

class Animator;
class GameObject;

/// The end of the harvest level: the tractor hauls the full trolley here, the trolley tips its
/// load and the level is complete. Child 0 is its marker.
class FinishPointLastLevel : public Component {
  public:
    GameObject* trolly = nullptr;
    Animator* trollyAnimator = nullptr;
    GameObject* dustInTrolly = nullptr;
    GameObject* dustParticles = nullptr;

    void OnTriggerEnter(Collider& other) override;
    /// Tipping: 2 s until the load pours out, 3 s of pouring, then the result screen.
    Routine TrollyEmptyFn();
};

}  // namespace furrow
