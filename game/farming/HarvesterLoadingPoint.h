#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace furrow {

class Animator;
class CropsCollision;
class GameObject;

/// Where the harvester pours its grain into the parked trolley, at 50 % and at 95 % of the
/// field. After the second unloading the harvester is put away and the player gets the tractor
/// back to haul the trolley to the finish. Child 0 is its marker.
class HarvesterLoadingPoint : public Component {
  public:
    GameObject* harvester = nullptr;
    Animator* harvesterAnimator = nullptr;
    GameObject* harvesterLoadingPos = nullptr;
    /// The load inside the trolley; hidden until the first unloading.
    GameObject* seedsInTrolly = nullptr;
    GameObject* seedParticles = nullptr;
    GameObject* trolly = nullptr;
    /// The harvester's working part.
    CropsCollision* cc = nullptr;
    /// Unloadings started so far.
    int32_t count = 0;
    /// The finish point; hidden until the second unloading.
    GameObject* finishPointObj = nullptr;

    void OnTriggerEnter(Collider& other) override;
    /// One unloading: 1 s parking, 3 s pouring, 3 s closing.
    Routine HarvesterFn();

  private:
    void HandBack();
};

}  // namespace furrow
