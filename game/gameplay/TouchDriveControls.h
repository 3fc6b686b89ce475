#pragma once
#include "platform/core/Component.h"

namespace furrow {

class Button;
class Slider;

/// The on-screen driving controls: the arrow buttons or the steering wheel, the accelerator and
/// the brake (held at a standstill it reverses). They submit the player's driving input only
/// while one of them is in use, below the keys and the pad (see DrivingArbiter). The arrows
/// steer digitally (the vehicle eases them in); the wheel holds the angle it is dragged to
/// until it is let go, then turns back to the middle. Out of the hand, the wheel shows how far
/// the vehicle's wheels are turned, whatever steers them.
class TouchDriveControls : public Component {
  public:
    Button* leftBtn = nullptr;
    Button* rightBtn = nullptr;
    Button* accelBtn = nullptr;
    Button* brakeBtn = nullptr;
    /// The steering wheel, -1 (full left) to 1 (full right); turns back when let go.
    Slider* steeringWheel = nullptr;
    /// How fast the wheel turns back to the middle, in full turns per second.
    float wheelReturnSpeed = 2.5f;
    /// Below this forward speed (km/h) the brake pedal reverses.
    float reverseBelowKmh = 1.0f;

    void Update() override;

  private:
    /// The wheel is held, or turning back after being let go: it steers.
    bool wheelInHand_ = false;
};

}  // namespace furrow
