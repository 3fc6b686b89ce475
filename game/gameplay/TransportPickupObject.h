#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// On the tractor: driving into a transport level's pickup zone with a trailer hitched loads the
/// cargo and moves on to the next objective.
class TransportPickupObject : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
