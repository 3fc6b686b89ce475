#pragma once
#include "platform/core/Component.h"

namespace furrow {

class CropsCollision;
class GameObject;

/// A filling station bound to one machine: the tractor, with something hitched, drives in, is
/// parked, and 7 s later the machine is filled (seeds, water, pesticide seeds or chemicals, by
/// the machine's kind), the objective advances and an interstitial is requested. Acts once.
class WaterTankTrigger : public Component {
  public:
    GameObject* tractorPos = nullptr;
    /// May be unset: the machine is then not moved.
    GameObject* machinePos = nullptr;
    GameObject* fillingParticle = nullptr;
    GameObject* highlighter = nullptr;
    /// The load shown inside the machine; may be unset.
    GameObject* objectInMachine = nullptr;
    /// The working part of the machine this station fills (a direct child of its root).
    CropsCollision* machineTriggerRef = nullptr;

    void OnTriggerEnter(Collider& other) override;
    /// The filling sequence: 1 s, effect; 1 s, load; 5 s, filled.
    Routine ActivateParticle();

  private:
    GameObject* Machine() const;
};

}  // namespace furrow
