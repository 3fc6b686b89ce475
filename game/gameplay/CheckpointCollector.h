#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace furrow {

/// A checkpoint of a checkpoint level or a route point of a transport level. Passing it moves
/// the route on (and in checkpoint mode counts it and adds its time); the finish point completes
/// the level. A transport point counts only for a tractor with its trolley hitched, and a point
/// past the pickup (the finish too) only once the cargo is in the trolley: the delivery is the
/// job, not the drive.
class CheckpointCollector : public Component {
  public:
    bool isFinishPoint = false;
    /// Seconds added to the level timer when passed in checkpoint mode.
    int32_t timeToAdd = 0;
    /// Transport: a point on the delivery leg, after the pickup.
    bool needsCargo = false;

    void OnTriggerEnter(Collider& other) override;

  private:
    /// Transport: whether the tractor that drove in brings what this point asks for.
    bool DeliveryReady(const GameObject& tractor) const;
};

}  // namespace furrow
