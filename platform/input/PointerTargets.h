#pragma once
#include "platform/core/EngineSystem.h"

namespace furrow {

class PointerTarget;
struct Ray;

/// Hit-tests the pointer against every PointerTarget through the main camera at the start of
/// each frame and calls their hooks. Added by the window backend; tests add it to drive targets
/// with a fed Pointer.
class PointerTargets : public EngineSystem {
  public:
    void OnInput(World& world) override;

    /// Distance along the ray to the target's box, or a negative value when it misses.
    static float Hit(const PointerTarget& target, const Ray& ray);
};

}  // namespace furrow
