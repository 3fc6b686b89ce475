#pragma once
#include "platform/physics/Collider.h"

namespace furrow {

/// Plain settings of a box collider.
struct ColliderDef {
    Vec3 size{1, 1, 1};  // edge lengths in the object's local frame, metres (before scale)
    Vec3 center{};       // local offset of the box centre, metres
    bool isTrigger = false;

    static ColliderDef Defaults() { return {}; }
};

/// A box in the object's local frame, scaled with the object. A box with an edge of zero or
/// negative length is refused (an error names the object) and takes no part.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(const ColliderDef& def);
    BoxCollider(const BoxCollider&) = default;

    ShapeVector size{Vec3{1, 1, 1}};  // metres, local
    ShapeVector center{};             // metres, local

    bool ShapeValid(const char** problem) const override;
    Vec3 shapeCenter() const override { return center; }
    btCollisionShape* CreateShape(const Vec3& lossyScale) const override;
    uint64_t shapeHash() const override;
};

}  // namespace furrow
