#pragma once
// A cheap bound before a ray's exact test against a box: the exact test is an iterative convex
// cast, so the many rays that pass a box by (the camera's over the ground, wheels beside a
// fence) are told apart first by a slab test against the box grown by its margin and a
// tolerance. Only boxes the ray surely misses are left out, so what a ray hits is unchanged.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace furrow {

/// False when the segment `from`-`to` (world space) surely misses `object`'s box; true for any
/// other shape, or when it may hit.
inline bool RayMayHitBox(const btCollisionObject& object, const btVector3& from,
                         const btVector3& to) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform& xf = object.getWorldTransform();
    const btVector3 a = xf.invXform(from), b = xf.invXform(to);
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float reach = half[axis] + 0.05f + 1e-3f * half[axis];
        const float start = a[axis], delta = b[axis] - a[axis];
        if (std::fabs(delta) < 1e-12f) {
            if (std::fabs(start) > reach) return false;
            continue;
        }
        float t0 = (-reach - start) / delta, t1 = (reach - start) / delta;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace furrow
