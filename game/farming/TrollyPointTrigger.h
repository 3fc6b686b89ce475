#pragma once
#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// The trolley's parking point on the harvest level: the tractor brings the hitched trolley
/// here, both are parked, and the player takes over the harvester. Acts once.
class TrollyPointTrigger : public Component {
  public:
    GameObject* trollyPosition = nullptr;
    GameObject* tractorPosition = nullptr;
    GameObject* trolly = nullptr;
    /// Hidden when the point is used (its marker).
    GameObject* colliderRef = nullptr;
    /// Hidden until the point is used; driven like the tractor.
    GameObject* harvester = nullptr;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
