#pragma once
#include <deque>

#include "platform/input/DeviceInput.h"
#include "platform/input/DrivingInput.h"

namespace furrow {

/// What a driver wants this moment, as analogue amounts (throttle and steer -1..1, brake 0..1).
struct DrivingWish {
    float throttle = 0;
    float steer = 0;
    float brake = 0;
};

/// A player's hands on the keyboard: turns what a driver wants into the keys a player has (an
/// arrow held or not, the brake on or off), a reaction time late, and drives with them through
/// the keyboard's own path, so the vehicle eases the steering in and out as it does for a player.
/// A key goes down only when the wish is clearly there and up only when it has clearly gone, so
/// the hands do not flutter.
class KeyboardHands {
  public:
    struct Settings {
        float reactionSeconds = 0.25f;
        float steerPress = 0.20f;  // share of full lock wanted before an arrow goes down
        float steerLetGo = 0.10f;  // ... and below which it comes up again
        float throttlePress = 0.45f;
        float throttleLetGo = 0.25f;
        float brakePress =
            0.6f;  // a player lets go of the throttle first, brakes when far too fast
    };
    Settings settings;

    /// Takes this frame's wish (seen now, acted on a reaction time later) and writes the keys held
    /// now into `out`, as the keyboard would.
    void Drive(const DrivingWish& wish, float dt, DrivingInput& out);
    /// Lets go of every key and forgets what was still to be done.
    void Reset();

    /// The keys held now.
    const DeviceState& held() const { return held_; }

  private:
    DeviceState Decide(const DrivingWish& wish) const;

    struct Pending {
        float at;
        DeviceState keys;
    };
    std::deque<Pending> pending_;
    DeviceState decided_;  // the keys the hands mean to hold, before the reaction time
    DeviceState held_;
    float clock_ = 0;
};

}  // namespace furrow
