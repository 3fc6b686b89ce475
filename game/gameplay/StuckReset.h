#pragma once
#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// Offers the reset-position button to a player who is stuck: once the tractor has stood nearly
/// still for `kStuckSeconds` with the throttle held (pinned against a wall, a trolley folded
/// against a barn), the button is shown, in every mode. Before any route point has set where a
/// reset goes, it goes back to where the tractor took over at the start of the level. Lives on
/// the gameplay controller's object.
class StuckReset : public Component {
  public:
    static constexpr float kStuckSeconds = 3.0f;
    /// Slower than this counts as standing still, km/h.
    static constexpr float kStillKmh = 1.5f;
    /// Throttle (either way) held at least this far counts as trying to drive.
    static constexpr float kThrottle = 0.3f;

    float stuckSeconds() const { return stuckFor_; }

    void FixedUpdate() override;

  private:
    float stuckFor_ = 0;
    /// Where the tractor stood when it was first driven: the reset point before any other.
    GameObject* startPoint_ = nullptr;
};

}  // namespace furrow
