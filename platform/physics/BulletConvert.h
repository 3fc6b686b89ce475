#pragma once
// Conversions between the engine's math types and Bullet's. Both use +Y up and the same
// quaternion convention, so these are plain copies.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace furrow {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vec3& p, const Quat& r) { return btTransform(ToBt(r), ToBt(p)); }

}  // namespace furrow
