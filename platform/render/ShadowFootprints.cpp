/*
 * Stores one capsule for each caster, a sphere swept along the light, and tests receiver spheres
 * against them. Clear must start each new set, since Add only appends and the everywhere flag
 * otherwise stays on.
 */
#include "platform/render/ShadowFootprints.h"

#include <algorithm>

namespace furrow {

void ShadowFootprints::Clear() {
    sweeps_.clear();
    everywhere_ = false;
}

void ShadowFootprints::Add(const Vec3& center, float radius, const Vec3& lightDirection,
                           float floor) {
    const float down = -lightDirection.y;
    if (down < 0.02f) {
        everywhere_ = true;
        return;
    }
    // Dividing the height above the floor by the downward part gives the distance along the light.
    const float travel = std::max(0.0f, (center.y + radius - floor) / down);
    Sweep s;
    s.from = center;
    s.to = center + lightDirection * travel;
    s.radius = radius;
    const Vec3 r(radius, radius, radius);
    s.low =
        Vec3(std::min(s.from.x, s.to.x), std::min(s.from.y, s.to.y), std::min(s.from.z, s.to.z)) -
        r;
    s.high =
        Vec3(std::max(s.from.x, s.to.x), std::max(s.from.y, s.to.y), std::max(s.from.z, s.to.z)) +
        r;
    sweeps_.push_back(s);
}

bool ShadowFootprints::Touches(const Vec3& c, float radius) const {
    if (everywhere_) return true;
    for (const Sweep& s : sweeps_) {
        // Spheres outside the sweep's box skip the costlier distance test below.
        if (c.x + radius < s.low.x || c.x - radius > s.high.x || c.y + radius < s.low.y ||
            c.y - radius > s.high.y || c.z + radius < s.low.z || c.z - radius > s.high.z)
            continue;
        // The nearest point of the sweep's axis to the centre.
        const Vec3 axis = s.to - s.from;
        const float len2 = axis.SqrLength();
        // Clamping keeps the nearest point between the two ends: a projection of 1.4 becomes 1,
        // the far end. A sweep of no length uses its start.
        const float t = len2 > 1e-12f ? std::clamp(Dot(c - s.from, axis) / len2, 0.0f, 1.0f) : 0;
        const float reach = radius + s.radius;
        if ((c - (s.from + axis * t)).SqrLength() <= reach * reach) return true;
    }
    return false;
}

}  // namespace furrow
