/*
 * Carries a rigid body on Bullet's raycast vehicle, which casts a ray down from each wheel and
 * pushes the body up by its suspension. The vehicle is registered as an action of the physics
 * world, so it runs inside the world's step. Tune, Drive and Brake prepare a step; UpdatePoses
 * follows it and records which wheels touched the ground. Brake and grounded() read that record,
 * so they work with the contacts of the last finished step.
 */
#include "platform/vehicle/RaycastWheels.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayBounds.h"
#include "platform/physics/RigidBody.h"

namespace furrow {
namespace {

/// Wheel rays that ignore the vehicle's own group and triggers, and hit static scenery too
/// (Bullet's default caster only reports rigid bodies).
class GroupRaycaster : public btVehicleRaycaster {
  public:
    GroupRaycaster(PhysicsWorld& physics, const btRigidBody& chassis)
        : physics_(physics), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& f, const btVector3& t, const PhysicsWorld& w, uint64_t g)
                : ClosestRayResultCallback(f, t), physics(w), group(g) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // Objects without contact response, such as triggers, must not hold a wheel up.
                if (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
                    return false;
                // Group 0 means no group: without the first test, a chassis in no group would
                // ignore every other ungrouped object, the ground included.
                if (group != 0 && physics.GroupOf(obj) == group) return false;
                return ClosestRayResultCallback::needsCollision(proxy) &&
                       RayMayHitBox(*obj, m_rayFromWorld, m_rayToWorld);
            }
            const PhysicsWorld& physics;
            uint64_t group;
        };
        Callback cb(from, to, physics_, physics_.GroupOf(&chassis_));
        physics_.bullet().rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld;
        result.m_hitNormalInWorld.normalize();
        // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a 2 m ray is a hit after 0.5 m.
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

  private:
    PhysicsWorld& physics_;
    const btRigidBody& chassis_;
};

}  // namespace

RaycastWheels::RaycastWheels(PhysicsWorld& physics, RigidBody& body, btRigidBody& rb,
                             const VehicleSettings& s)
    : physics_(physics), rb_(&rb), layout_(s.wheels) {
    raycaster_ = std::make_unique<GroupRaycaster>(physics, rb);
    btRaycastVehicle::btVehicleTuning tuning;
    // The vehicle keeps a plain pointer to the caster, so raycaster_ is declared before vehicle_
    // and is destroyed after it.
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &rb, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z
    const Vec3 scale = body.gameObject().transform().lossyScale();
    for (const WheelSettings& w : s.wheels) {
        // Bullet places wheels relative to the centre of mass, the settings relative to the
        // object's origin. With scale 2, a wheel at height 0.5 and a centre of mass at 0.4 gives
        // 1.0 - 0.4 = 0.6.
        const Vec3 at = Scale(w.position, scale) - body.centerOfMass;
        vehicle_->addWheel(ToBt(at), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           s.suspensionRestLength, w.radius, tuning, w.steered);
    }
    Tune(s);
    // Forces do not wake a sleeping Bullet body, so a parked one would ignore the engine.
    rb.forceActivationState(DISABLE_DEACTIVATION);
    physics.bullet().addAction(vehicle_.get());
    vehicle_->resetSuspension();
    // Gives the wheels valid poses before the first step. grounded_ stays empty until UpdatePoses,
    // so until then no wheel counts as grounded and Brake does nothing.
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
}

// The world holds a plain pointer to the vehicle, so it has to let go before vehicle_ is freed;
// the world must therefore outlive this object.
RaycastWheels::~RaycastWheels() { physics_.bullet().removeAction(vehicle_.get()); }

// Suspension and tyre values are not compared, because Tune can change them on existing wheels.
bool RaycastWheels::Matches(const btRigidBody* rb, const VehicleSettings& s) const {
    if (rb != rb_ || s.wheels.size() != layout_.size()) return false;
    for (size_t i = 0; i < layout_.size(); ++i) {
        const WheelSettings &a = layout_[i], &b = s.wheels[i];
        if (!(a.position == b.position) || a.radius != b.radius || a.steered != b.steered ||
            a.driven != b.driven)
            return false;
    }
    return true;
}

void RaycastWheels::Tune(const VehicleSettings& s) {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        w.m_suspensionRestLength1 = s.suspensionRestLength;
        // Bullet takes the travel in centimetres: 0.2 m becomes 20.
        w.m_maxSuspensionTravelCm = s.maxSuspensionTravel * 100.0f;
        w.m_suspensionStiffness = s.suspensionStiffness;
        w.m_wheelsDampingCompression = s.dampingCompression;
        w.m_wheelsDampingRelaxation = s.dampingRelaxation;
        w.m_maxSuspensionForce = s.maxSuspensionForce;
        w.m_frictionSlip = s.frictionSlip;
        w.m_rollInfluence = s.rollInfluence;
    }
}

// Bullet keeps these values on the wheel until they are set again, so a wheel that should coast
// needs a call with zero force.
void RaycastWheels::Drive(size_t i, float engineForce, float steerDegrees) {
    const int w = int(i);
    vehicle_->applyEngineForce(engineForce, w);
    vehicle_->setBrake(0, w);  // braking is done on the whole body, see Brake()
    vehicle_->setSteeringValue(steerDegrees * kDeg2Rad, w);
}

void RaycastWheels::Brake(float brakeForce, float frictionSlip, float dt) {
    // Bullet's per-wheel brake aims at the contact points' velocity, which a pitching body
    // keeps pumping: a braked vehicle with a trailer creeps away. Braking the body's speed along
    // its heading, including what gravity will add during the step, holds it still instead.
    if (brakeForce <= 0 || rb_->getInvMass() <= 0) return;
    size_t onGround = 0;
    for (bool g : grounded_) onGround += g ? 1 : 0;
    if (grounded_.empty() || onGround == 0) return;
    const float mass = 1.0f / rb_->getInvMass();
    const btVector3 g = physics_.bullet().getGravity();
    // Grip shrinks with the share of wheels on the ground: 1000 kg, slip 1.5, gravity 10 and two
    // of four wheels down give 7500 N.
    const float grip = frictionSlip * mass * g.length() * float(onGround) / float(grounded_.size());
    // The weaker of brake and grip counts; 7500 N over 0.02 s allows an impulse of 150.
    const float maxImpulse = std::min(brakeForce, grip) * dt;
    btVector3 fwd = rb_->getWorldTransform().getBasis().getColumn(2);
    const btVector3 up = -g.normalized();
    fwd -= up * fwd.dot(up);
    // A body pointing straight up or down has no level heading to brake along.
    if (fwd.length2() < 1e-6f) return;
    fwd.normalize();
    const float predicted = rb_->getLinearVelocity().dot(fwd) + g.dot(fwd) * dt;
    // The impulse that would stop the body exactly, cut to the limit, so braking never pushes it
    // into reverse. With 1000 kg and a limit of 150, 0.1 m/s needs 100 and stops; 2 m/s needs
    // 2000, gets 150 and loses 0.15 m/s.
    const float impulse = std::clamp(-predicted * mass, -maxImpulse, maxImpulse);
    rb_->applyCentralImpulse(fwd * impulse * rb_->getLinearFactor());
}

void RaycastWheels::UpdatePoses() {
    // Re-posing a wheel clears Bullet's contact flag, so keep what the step's rays found.
    grounded_.resize(size_t(vehicle_->getNumWheels()));
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        grounded_[size_t(i)] = vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
        // With false the wheel follows the body's simulated transform instead of the interpolated
        // one from its motion state.
        vehicle_->updateWheelTransform(i, false);
    }
}

size_t RaycastWheels::count() const { return size_t(vehicle_->getNumWheels()); }

Vec3 RaycastWheels::position(size_t i) const {
    return FromBt(vehicle_->getWheelInfo(int(i)).m_worldTransform.getOrigin());
}

Quat RaycastWheels::rotation(size_t i) const {
    const btWheelInfo& w = vehicle_->getWheelInfo(int(i));
    const Quat chassis = FromBt(rb_->getWorldTransform().getRotation());
    // Applied from right to left: the wheel spins about its axle, is steered about the upright
    // axis, then turns with the chassis.
    return chassis * Quat::AngleAxis(steerDegrees(i), Vec3::Up()) *
           Quat::AngleAxis(w.m_rotation * kRad2Deg, Vec3::Right());
}

float RaycastWheels::steerDegrees(size_t i) const {
    return vehicle_->getWheelInfo(int(i)).m_steering * kRad2Deg;
}

float RaycastWheels::spinDegrees(size_t i) const {
    // fmod keeps the sign, so backward turns are shifted into 0 to 360: -390 gives -30, then 330.
    float d = std::fmod(vehicle_->getWheelInfo(int(i)).m_rotation * kRad2Deg, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

bool RaycastWheels::grounded(size_t i) const { return i < grounded_.size() && grounded_[i]; }

}  // namespace furrow
