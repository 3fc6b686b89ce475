#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// Looking around while driving: the look keys (Q and E by default) or the gamepad's right stick
/// turn the follow camera round the tractor, up to `kMaxDegrees` either way, and it swings back
/// behind when they are let go. `invert` turns the other way (the player's "Invert camera").
class CameraLook : public Component {
  public:
    static constexpr float kMaxDegrees = 120;
    /// Degrees a second the camera turns toward where it is asked to look.
    static constexpr float kTurnSpeed = 240;
    static inline bool invert = false;

    void Update() override;
};

}  // namespace furrow
