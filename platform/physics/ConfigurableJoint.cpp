/*
 * Holds the settings of a joint and signs it in and out of its world's physics; the Bullet
 * constraint itself lives in the proxy. Field changes are not announced from here: setters and
 * direct writes alike only change the values.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/PhysicsWorld.h"

namespace furrow {

// The copy ties to the same connectedBody as the original. proxy_ and physics_ are left null,
// because the proxy belongs to the original; a new member that is a setting has to be added to
// this list.
ConfigurableJoint::ConfigurableJoint(const ConfigurableJoint& o)
    : Component(o),
      connectedBody(o.connectedBody),
      xMotion(o.xMotion),
      yMotion(o.yMotion),
      zMotion(o.zMotion),
      angularXMotion(o.angularXMotion),
      angularYMotion(o.angularYMotion),
      angularZMotion(o.angularZMotion),
      linearLimit(o.linearLimit),
      lowAngularXLimit(o.lowAngularXLimit),
      highAngularXLimit(o.highAngularXLimit),
      angularYLimit(o.angularYLimit),
      angularZLimit(o.angularZLimit),
      anchor(o.anchor),
      axis(o.axis),
      secondaryAxis(o.secondaryAxis),
      autoConfigureConnectedAnchor(o.autoConfigureConnectedAnchor),
      connectedAnchor(o.connectedAnchor),
      enableCollision(o.enableCollision) {}

ConfigurableJoint::~ConfigurableJoint() {
    if (proxy_ && physics_) physics_->Unregister(this);
}

void ConfigurableJoint::SetMotions(JointMotion linear, JointMotion ax, JointMotion ay,
                                   JointMotion az) {
    xMotion = yMotion = zMotion = linear;
    angularXMotion = ax;
    angularYMotion = ay;
    angularZMotion = az;
}

// A proxy alone is not enough, as it can exist while its constraint is null.
bool ConfigurableJoint::isConnected() const { return proxy_ && proxy_->constraint; }

void ConfigurableJoint::OnEnable() {
    // Remembered so that OnDisable and the destructor leave the same physics world that was joined
    // here.
    physics_ = &PhysicsWorld::Of(world());
    physics_->Register(this);
}

void ConfigurableJoint::OnDisable() {
    if (physics_) physics_->Unregister(this);
}

}  // namespace furrow
