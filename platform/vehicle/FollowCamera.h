#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

/// Put on a camera object: keeps it `distance` metres behind and `height` metres above its
/// target, looking at the target, turning with the target's heading. Moves in Update, after the
/// frame's physics steps, so it sees where the vehicle ended up. Headless it only moves its
/// transform.
///
/// While the target tows something, the camera pulls back and rises by the towed length, so the
/// vehicle shows over its load. Scenery between the target and the camera (a gate post, a tree,
/// a wall) pulls the camera in in front of it, and it eases back out once the view is clear.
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
    /// Frames `vehicle` with a load `length` metres long behind it (0: nothing towed). Applies
    /// while `vehicle` is the target; the load's own colliders never pull the camera in.
    void SetTowing(GameObject* vehicle, GameObject* load, float length);
    /// Distance behind and height above the target the camera aims for now, load included.
    float framedDistance() const;
    float framedHeight() const;
    /// Share of the framed distance the camera stands at now (below 1: pulled in by scenery).
    float clearShare() const { return clear_; }

    /// Rise per metre of towed length.
    static constexpr float kRisePerTowedMetre = 0.6f;
    /// Closest the camera is pulled in to the target, metres.
    static constexpr float kNearest = 3.0f;
    /// Jumps to the resting position behind the target at once (also done on the first frame and
    /// whenever the target changes).
    void Snap();

    void OnEnable() override;
    void Update() override;

  private:
    void Place(float blend);
    /// Share of the way from `pivot` to `want` that is free of scenery.
    float ClearShare(const Vec3& pivot, const Vec3& want) const;
    GameObject* lastTarget_ = nullptr;
    GameObject* towing_ = nullptr;
    GameObject* load_ = nullptr;
    float towedLength_ = 0;
    float clear_ = 1;
    float yaw_ = 0;        // degrees, smoothed heading
    float camHeight_ = 0;  // metres, smoothed world height
    bool placed_ = false;
};

}  // namespace furrow
