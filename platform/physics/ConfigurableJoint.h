#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/JointMotion.h"

namespace furrow {

class PhysicsWorld;
class RigidBody;
struct JointProxy;

/// Ties the rigid body on this object to `connectedBody`, axis by axis. The joint frame sits at
/// `anchor` on this body, with angular X about `axis`, angular Y about `secondaryAxis` and
/// angular Z about their cross product; the rest pose is the bodies' relative pose when the joint
/// was connected. Towed bodies hang on their vehicle this way.
///
/// Without a connected body the joint holds nothing; when one of its axes would constrain, an
/// error names the object. Changes to the fields take effect at the start of the next physics
/// step (the joint is then rebuilt from the bodies' poses of that moment).
class ConfigurableJoint : public Component {
  public:
    ConfigurableJoint() = default;
    ConfigurableJoint(const ConfigurableJoint& other);
    ~ConfigurableJoint() override;

    RigidBody* connectedBody = nullptr;

    JointMotion xMotion = JointMotion::Free;
    JointMotion yMotion = JointMotion::Free;
    JointMotion zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;

    // Limits of the Limited axes.
    float linearLimit = 0.5f;         // metres either side of the rest position, per axis
    float lowAngularXLimit = -30.0f;  // degrees
    float highAngularXLimit = 30.0f;  // degrees
    float angularYLimit = 45.0f;      // degrees either side
    float angularZLimit = 20.0f;      // degrees either side

    Vec3 anchor{};                // local point on this body, metres
    Vec3 axis{1, 0, 0};           // local primary axis
    Vec3 secondaryAxis{0, 1, 0};  // local secondary axis
    /// When set, the connected body's anchor is computed when the joint is (re)built so that the
    /// bodies keep their relative pose; otherwise `connectedAnchor` is used.
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor{};        // local point on the connected body, metres
    bool enableCollision = false;  // whether the two bodies still collide with each other

    /// Sets all three linear and all three angular motions in one call.
    void SetMotions(JointMotion linear, JointMotion angularX, JointMotion angularY,
                    JointMotion angularZ);
    /// True while the joint is built in the simulation and ties two bodies.
    bool isConnected() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    JointProxy* proxy_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace furrow
