#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// A route point of a farming level: reaching it (tractor or harvester) moves the route on to
/// the next point.
class WaypointerCollector : public Component {
  public:
    /// Stays visible after it has been reached (a point that is also a work place).
    bool isOnObjective = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
