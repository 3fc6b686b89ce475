#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// Flies the intro camera through the points of a path (the children of `pathParent`, in order)
/// and then starts the level. The last point marks the end of the flight: one step after it has
/// become the target, the objective is shown, the level starts and this object hides itself.
/// Any key, click or tap skips the flight to its end (a player who has seen it loses no time).
class PathFollower : public Component {
  public:
    /// Metres per second and degrees per second.
    float speed = 3;
    GameObject* pathParent = nullptr;
    GameObject* camera = nullptr;
    GameObject* targetPoint = nullptr;
    int32_t index = 0;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    /// Puts the camera on the last point: the next step ends the flight.
    void SkipToEnd();
};

}  // namespace furrow
