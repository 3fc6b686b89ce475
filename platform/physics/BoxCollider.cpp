/*
 * Checks a box's settings, builds the Bullet shape for a given scale, and hashes the same settings
 * so that the physics can tell when to build a new shape.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstring>

namespace furrow {

BoxCollider::BoxCollider(const ColliderDef& def)
    : Collider(def.isTrigger), size(def.size), center(def.center) {}

bool BoxCollider::ShapeValid(const char** problem) const {
    bool ok = size.x > 0 && size.y > 0 && size.z > 0 && std::isfinite(size.x) &&
              std::isfinite(size.y) && std::isfinite(size.z) && std::isfinite(center.x) &&
              std::isfinite(center.y) && std::isfinite(center.z);
    if (!ok && problem) *problem = "a box collider needs a positive, finite size";
    return ok;
}

btCollisionShape* BoxCollider::CreateShape(const Vec3& s) const {
    // Bullet takes half extents, and the absolute value lets mirrored objects work: size 2 at
    // scale -3 gives 3.
    btVector3 half(std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                   std::fabs(size.z * s.z) * 0.5f);
    auto* box = new btBoxShape(half);
    // Keep the margin inside thin boxes so their extents stay exact.
    float smallest = std::fmin(half.x(), std::fmin(half.y(), half.z()));
    // A box 0.02 m thick has a half extent of 0.01, so its margin becomes 0.005.
    box->setMargin(std::fmin(0.04f, smallest * 0.5f));
    return box;
}

uint64_t BoxCollider::shapeHash() const {
    float v[6] = {size.x, size.y, size.z, center.x, center.y, center.z};
    uint64_t h = 1469598103934665603ull;
    for (float f : v) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // Multiplying after each value makes order count, so swapping two edge lengths changes the
        // hash.
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

}  // namespace furrow
