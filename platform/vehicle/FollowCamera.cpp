#include "platform/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace furrow {
namespace {

/// Shortest signed turn from `from` to `to`, degrees in (-180, 180].
float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes a turn of 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

/// Rate at which the camera eases back out once scenery has passed, per second.
constexpr float kEaseOut = 1.5f;
/// Gap kept in front of scenery that pulls the camera in, metres.
constexpr float kClearance = 0.6f;

/// The rigid-body object a collider belongs to (its own object when it is scenery).
const GameObject& Owner(const Collider& c) {
    const RigidBody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}

bool Within(const GameObject& o, const GameObject* root) {
    for (const GameObject* a = &o; a; a = a->parent())
        if (a == root) return true;
    return false;
}

}  // namespace

void FollowCamera::SetTarget(GameObject* t) { target = t; }

void FollowCamera::SetTowing(GameObject* vehicle, GameObject* load, float length) {
    towing_ = vehicle;
    load_ = load;
    towedLength_ = std::max(0.0f, length);
}

float FollowCamera::framedDistance() const {
    return distance + (target && target == towing_ ? towedLength_ : 0.0f);
}

float FollowCamera::framedHeight() const {
    return height + (target && target == towing_ ? towedLength_ * kRisePerTowedMetre : 0.0f);
}

float FollowCamera::ClearShare(const Vec3& pivot, const Vec3& want) const {
    const Vec3 way = want - pivot;
    const float length = way.Length();
    if (length < 1e-3f) return 1;
    const Vec3 dir = way * (1.0f / length);
    PhysicsWorld& physics = PhysicsWorld::Of(const_cast<World&>(world()));
    // Skip past the target's own body and its load, and anything that moves; scenery counts.
    float from = 0;
    for (int tries = 0; tries < 6 && from < length; ++tries) {
        RaycastHit hit;
        if (!physics.Raycast(pivot + dir * from, dir, length - from, hit)) return 1;
        const GameObject& owner = Owner(*hit.collider);
        const bool ours = Within(owner, target) || (load_ && Within(owner, load_));
        if (!ours && !hit.rigidbody)
            return std::max(0.0f, (from + hit.distance - kClearance) / length);
        from += hit.distance + 0.05f;
    }
    return 1;
}

void FollowCamera::Snap() { Place(1.0f); }

void FollowCamera::OnEnable() { placed_ = false; }

void FollowCamera::Update() {
    if (!target) return;
    if (!placed_ || target != lastTarget_) {
        Place(1.0f);
        return;
    }
    const float dt = world().clock().deltaTime();
    // The exponential makes smoothing independent of frame rate: for a still goal, two half steps
    // cover the same distance as one full step.
    Place(smoothing > 0 ? 1.0f - std::exp(-smoothing * dt) : 1.0f);
}

void FollowCamera::Place(float blend) {
    if (!target) return;
    const Transform& t = target->transform();
    const Vec3 at = t.position();
    Vec3 fwd = t.forward();
    fwd.y = 0;
    const float wantYaw = fwd.SqrLength() > 1e-8f ? std::atan2(fwd.x, fwd.z) * kRad2Deg : yaw_;
    const float wantHeight = at.y + framedHeight();
    if (blend >= 1.0f || !placed_) {
        yaw_ = wantYaw;
        camHeight_ = wantHeight;
    } else {
        yaw_ += DeltaAngle(yaw_, wantYaw) * blend;
        camHeight_ += (wantHeight - camHeight_) * blend;
    }
    placed_ = true;
    lastTarget_ = target;
    const Vec3 heading = Quat::AngleAxis(yaw_ + orbitDegrees, Vec3::Up()) * Vec3::Forward();
    Vec3 want = at - heading * framedDistance();
    want.y = camHeight_;
    const Vec3 pivot = at + Vec3::Up() * lookAtHeight;
    // In at once in front of scenery, back out gently once it has passed.
    const float free = ClearShare(pivot, want);
    const float nearest = std::min(1.0f, kNearest / std::max(1e-3f, Distance(pivot, want)));
    const float share = std::max(free, nearest);
    if (share < clear_ || blend >= 1.0f)
        clear_ = share;
    else
        clear_ += (share - clear_) * std::min(1.0f, kEaseOut * world().clock().deltaTime());
    transform().SetPosition(pivot + (want - pivot) * clear_);
    transform().LookAt(pivot);
}

}  // namespace furrow
