/*
 * Each frame gathers the held buttons and the wheel into one throttle, steer and brake, and
 * submits them to the DrivingArbiter as screen input. The wheel works both ways: in the hand or
 * turning back it steers, otherwise it is set from the vehicle's own steering angle.
 */
#include "game/gameplay/TouchDriveControls.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/DrivingArbiter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {
namespace {
bool Held(const Button* b) { return b && b->isActiveAndEnabled() && b->isHeld(); }

VehicleController* CurrentVehicle() {
    GameController* gc = GameController::instance;
    GameObject* t = gc ? gc->tractor() : nullptr;
    return t ? t->GetComponent<VehicleController>() : nullptr;
}

float CurrentSpeedKmh() {
    const VehicleController* vc = CurrentVehicle();
    return vc ? vc->speedKmh() : 0.0f;
}
}  // namespace

void TouchDriveControls::Update() {
    float throttle = 0, steer = 0, brake = 0;
    bool driving = false, digital = false;
    // Both arrows held cancel to 0 but still count as driving, so a straight course is submitted.
    if (Held(leftBtn)) steer -= 1, driving = digital = true;
    if (Held(rightBtn)) steer += 1, driving = digital = true;
    if (steeringWheel && steeringWheel->isActiveAndEnabled()) {
        float v = steeringWheel->value();
        if (steeringWheel->isHeld()) wheelInHand_ = true;
        if (wheelInHand_ && !steeringWheel->isHeld() && v != 0) {
            // Let go: the wheel turns back to the middle.
            const float back = wheelReturnSpeed * world().clock().unscaledDeltaTime();
            // The last step lands on 0 instead of swinging past it: with 0.05 to go back per
            // frame, 0.5 becomes 0.45 and 0.03 becomes 0.
            v = std::fabs(v) <= back ? 0 : v - std::copysign(back, v);
            steeringWheel->SetValueWithoutNotify(v);
        }
        if (wheelInHand_ && !steeringWheel->isHeld() && v == 0) wheelInHand_ = false;
        if (wheelInHand_) {
            // The wheel replaces whatever the arrows gave.
            steer = v, driving = true, digital = false;
        } else if (const VehicleController* vc = CurrentVehicle()) {
            // Steered by keys, a pad or the autopilot: the wheel shows the wheels' turn.
            const float lock = vc->settings.maxSteerAngle;
            steeringWheel->SetValueWithoutNotify(
                lock > 0 ? std::clamp(vc->steerAngle() / lock, -1.0f, 1.0f) : 0.0f);
        }
    }
    if (Held(accelBtn)) throttle = 1, driving = true;
    if (Held(brakeBtn)) {
        driving = true;
        // Comes after the accelerator: with both pedals held, a slow vehicle reverses, a faster
        // one gets full throttle and full brake.
        if (CurrentSpeedKmh() > reverseBelowKmh)
            brake = 1;
        else
            throttle = -1;
    }
    if (!driving) return;
    DrivingInput input;
    input.Set(throttle, steer, brake);
    input.steerDigital = digital;
    DrivingArbiter::Of(world()).Submit(DriveSource::Screen, input);
}

}  // namespace furrow
