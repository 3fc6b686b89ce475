#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace furrow {

/// A checkpoint of a checkpoint level or a route point of a transport level. Passing it moves
/// the route on (and in checkpoint mode counts it and adds its time); the finish point completes
/// the level.
class CheckpointCollector : public Component {
  public:
    bool isFinishPoint = false;
    /// Seconds added to the level timer when passed in checkpoint mode.
    int32_t timeToAdd = 0;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
