#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

/// Where the casters drawn into the sun's shadow map can throw their shadows: each caster's
/// bounding sphere swept along the light down to the lowest thing in view. What no footprint
/// touches is lit all over, so it is drawn without looking the map up, the costliest part of a
/// shaded pixel on a software renderer.
class ShadowFootprints {
  public:
    void Clear();
    /// A caster's sphere, its shadow travelling along `lightDirection` (the way the light goes)
    /// down to height `floor`.
    void Add(const Vec3& center, float radius, const Vec3& lightDirection, float floor);
    /// A sun so near the horizon that shadows reach too far to judge: every receiver is touched.
    void SetEverywhere() { everywhere_ = true; }
    /// Whether some footprint touches the sphere.
    bool Touches(const Vec3& center, float radius) const;
    size_t size() const { return sweeps_.size(); }

  private:
    struct Sweep {
        Vec3 from, to;
        float radius;
        Vec3 low, high;  // the box around the sweep, for a quick rejection
    };
    std::vector<Sweep> sweeps_;
    bool everywhere_ = false;
};

}  // namespace furrow
