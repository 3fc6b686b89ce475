#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// The showroom turntable: spins slowly by itself, and follows the pointer while the player
/// drags on it, then keeps spinning the last way at the settling speed. Angles in degrees per
/// frame, as the turntable was tuned.
class Rotate : public Component {
  public:
    /// The negated horizontal pointer movement of the previous drag frame.
    float f_lastX = 0;
    /// Spin per frame; during a drag, the drag amount.
    float f_difX = 0.5f;
    /// 1 or -1.
    int i_direction = 1;
    /// Drag gain.
    float speed = 1;

    /// The primary button went down on the turntable.
    void OnPointerDown();
    /// A frame of a drag: `x` is the horizontal pointer axis of this frame.
    void OnDrag(float x);

    void Update() override;
};

}  // namespace furrow
