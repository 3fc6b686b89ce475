#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace furrow {

class GameObject;

/// Position, rotation and scale of an object relative to its parent; the world pose is derived.
/// Every change stamps the transform, so systems that mirror poses (physics, rendering) can tell
/// that code moved an object since they last looked.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    void SetLocalPose(const Vec3& p, const Quat& r);

    /// World position in metres.
    Vec3 position() const;
    Quat rotation() const;
    /// Product of the scales up the chain (ignores skew, as objects here are not sheared).
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    void SetPose(const Vec3& p, const Quat& r);

    Vec3 forward() const { return rotation().Forward(); }
    Vec3 up() const { return rotation().Up(); }
    Vec3 right() const { return rotation().Right(); }
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    /// Turns so +Z faces `target`.
    void LookAt(const Vec3& target, const Vec3& up = Vec3::Up());
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }

    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    /// Stamp of the last change to this transform alone.
    uint64_t changeStamp() const { return stamp_; }
    /// Latest stamp of this transform and all its parents: changes when the world pose may have.
    uint64_t worldChangeStamp() const;
    /// Latest stamp handed out so far, process-wide.
    static uint64_t CurrentStamp() { return counter_; }

  private:
    void Touch();

    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t stamp_ = 0;
    static inline uint64_t counter_ = 0;
};

}  // namespace furrow
