#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

/// Put on a camera object: keeps it `distance` metres behind and `height` metres above its
/// target, looking at the target, turning with the target's heading. Moves in Update, after the
/// frame's physics steps, so it sees where the vehicle ended up. Headless it only moves its
/// transform.
class FollowCamera : public Component {
  public:
    GameObject* target = nullptr;
    float distance = 8.0f;      // metres behind the target, along its heading
    float height = 3.5f;        // metres above the target's origin
    float lookAtHeight = 1.0f;  // metres above the target's origin that the camera looks at
    /// How quickly the camera swings round and changes height, per second; 0 follows rigidly.
    float smoothing = 4.0f;
    /// Turns the camera round its target from behind it, degrees clockwise seen from above
    /// (the player looking around).
    float orbitDegrees = 0.0f;

    void SetTarget(GameObject* t);
    void SetDistance(float metres) { distance = metres; }
    void SetHeight(float metres) { height = metres; }
    /// Jumps to the resting position behind the target at once (also done on the first frame and
    /// whenever the target changes).
    void Snap();

    void OnEnable() override;
    void Update() override;

  private:
    void Place(float blend);
    GameObject* lastTarget_ = nullptr;
    float yaw_ = 0;        // degrees, smoothed heading
    float camHeight_ = 0;  // metres, smoothed world height
    bool placed_ = false;
};

}  // namespace furrow
