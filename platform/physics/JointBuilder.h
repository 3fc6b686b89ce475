#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsProxies.h"

namespace furrow {

class ConfigurableJoint;

/// Turns a ConfigurableJoint's settings into a Bullet six-axis constraint.
class JointBuilder {
  public:
    /// Where a body's centre of mass sits and how its object is scaled, for anchor placement.
    struct BodyFrame {
        btRigidBody* rb = nullptr;
        Vec3 centerOfMass{};  // local, metres
        Vec3 scale{1, 1, 1};  // world scale of the body's object
    };

    /// Constraint from `a` (the joint's own body) to `b`, with the rest pose taken from the
    /// bodies' current poses.
    static std::unique_ptr<btGeneric6DofSpring2Constraint> Build(const ConfigurableJoint& joint,
                                                                 const BodyFrame& a,
                                                                 const BodyFrame& b);
    /// The joint's settings as they stand, for change detection.
    static JointSnapshot Snapshot(const ConfigurableJoint& joint, const btRigidBody* a,
                                  const btRigidBody* b);
    /// Whether any axis of the joint constrains motion.
    static bool Constrains(const ConfigurableJoint& joint);
};

}  // namespace furrow
