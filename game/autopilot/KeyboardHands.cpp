#include "game/autopilot/KeyboardHands.h"

#include <cmath>

namespace furrow {

DeviceState KeyboardHands::Decide(const DrivingWish& wish) const {
    DeviceState keys;
    const Settings& s = settings;
    // An arrow already down stays down until the wish has clearly gone or turned the other way.
    const bool leftHeld = decided_.left, rightHeld = decided_.right;
    keys.left = wish.steer < -(leftHeld ? s.steerLetGo : s.steerPress);
    keys.right = wish.steer > (rightHeld ? s.steerLetGo : s.steerPress);
    keys.up = wish.throttle > (decided_.up ? s.throttleLetGo : s.throttlePress);
    keys.down = wish.throttle < -(decided_.down ? s.throttleLetGo : s.throttlePress);
    keys.brake = wish.brake > (decided_.brake ? 0.0f : s.brakePress);
    if (keys.brake) keys.up = keys.down = false;  // a foot on the brake is off the pedal
    return keys;
}

void KeyboardHands::Drive(const DrivingWish& wish, float dt, DrivingInput& out) {
    clock_ += dt;
    decided_ = Decide(wish);
    pending_.push_back({clock_, decided_});
    // What was decided a reaction time ago reaches the keys now.
    const float seen = clock_ - settings.reactionSeconds + 1e-4f;
    while (!pending_.empty() && pending_.front().at <= seen) {
        held_ = pending_.front().keys;
        pending_.pop_front();
    }
    if (!DeviceInput::ToDriving(held_, out)) out.Clear();
}

void KeyboardHands::Reset() {
    pending_.clear();
    decided_ = DeviceState();
    held_ = DeviceState();
    clock_ = 0;
}

}  // namespace furrow
