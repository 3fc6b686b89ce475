#include "platform/vehicle/FollowCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {
namespace {

/// Shortest signed turn from `from` to `to`, degrees in (-180, 180].
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void FollowCamera::SetTarget(GameObject* t) { target = t; }

void FollowCamera::Snap() { Place(1.0f); }

void FollowCamera::OnEnable() { placed_ = false; }

void FollowCamera::Update() {
    if (!target) return;
    if (!placed_ || target != lastTarget_) {
        Place(1.0f);
        return;
    }
    const float dt = world().clock().deltaTime();
    Place(smoothing > 0 ? 1.0f - std::exp(-smoothing * dt) : 1.0f);
}

void FollowCamera::Place(float blend) {
    if (!target) return;
    const Transform& t = target->transform();
    const Vec3 at = t.position();
    Vec3 fwd = t.forward();
    fwd.y = 0;
    const float wantYaw = fwd.SqrLength() > 1e-8f ? std::atan2(fwd.x, fwd.z) * kRad2Deg : yaw_;
    const float wantHeight = at.y + height;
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
    Vec3 pos = at - heading * distance;
    pos.y = camHeight_;
    transform().SetPosition(pos);
    transform().LookAt(at + Vec3::Up() * lookAtHeight);
}

}  // namespace furrow
