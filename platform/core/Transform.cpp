/*
 * Keeps an object's pose relative to its parent and works out world values on request by recursing
 * up the parent chain, so no world pose is cached. World setters convert their argument into the
 * parent's space and hand it to a local setter, which stamps the change and tells the owner.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace furrow {

void Transform::Touch() {
    stamp_ = ++counter_;
    owner_.NoteMoved(false);
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quat& r) {
    localRotation_ = r.Normalized();
    Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

void Transform::SetLocalPose(const Vec3& p, const Quat& r) {
    localPosition_ = p;
    localRotation_ = r.Normalized();
    Touch();
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    // Scale, then rotation, then offset: under an unrotated parent at x = 10 with scale 2, local x
    // = 1 lands at 12.
    return p->rotation() * Scale(p->lossyScale(), localPosition_) + p->position();
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    if (!p) return localRotation_;
    return p->rotation() * localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    return Scale(p->lossyScale(), localScale_);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes the steps of position() in reverse: offset, rotation, then scale.
    Vec3 rel = rotation().Inverse() * (world - position());
    Vec3 s = lossyScale();
    // A scale axis near zero cannot be inverted; dividing by 1 instead keeps the result finite.
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
    return {rel.x / safe(s.x), rel.y / safe(s.y), rel.z / safe(s.z)};
}

void Transform::SetPosition(const Vec3& p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& r) {
    const Transform* par = parent();
    SetLocalRotation(par ? par->rotation().Inverse() * r : r);
}

void Transform::SetPose(const Vec3& p, const Quat& r) {
    const Transform* par = parent();
    if (!par) {
        SetLocalPose(p, r);
        return;
    }
    SetLocalPose(par->InverseTransformPoint(p), par->rotation().Inverse() * r);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - position();
    // A target closer than 1e-6 gives no usable direction, so the rotation and stamp stay as they
    // are.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return rotation() * Scale(lossyScale(), local) + position();
}

uint64_t Transform::worldChangeStamp() const {
    uint64_t s = stamp_;
    // Moving a parent does not stamp its children, so the chain has to be searched.
    for (const Transform* p = parent(); p; p = p->parent()) s = std::max(s, p->stamp_);
    return s;
}

}  // namespace furrow
