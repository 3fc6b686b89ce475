#pragma once
#include <algorithm>

namespace furrow {

/// The driving controls of the vehicle in use, each in [-1, 1]: written by the keyboard, gamepad,
/// on-screen controls, scripts and the autopilot; read by the vehicle controller every step.
struct DrivingInput {
    float throttle = 0;  // +1 full ahead, -1 full reverse
    float steer = 0;     // +1 full right, -1 full left
    float brake = 0;     // 0..1 (negative values count as 0)
    /// Steering from keys or buttons, which know only full lock or none: the vehicle eases it in
    /// and out and narrows it with speed. Analogue sources (stick, wheel, autopilot) clear it.
    bool steerDigital = false;

    /// Sets all three; the steering counts as analogue until `steerDigital` is set again.
    void Set(float t, float s, float b) {
        throttle = std::clamp(t, -1.0f, 1.0f);
        steer = std::clamp(s, -1.0f, 1.0f);
        brake = std::clamp(b, 0.0f, 1.0f);
        steerDigital = false;
    }
    void Clear() {
        throttle = steer = brake = 0;
        steerDigital = false;
    }

    /// The one set of controls the player drives with.
    static DrivingInput& Player() {
        static DrivingInput input;
        return input;
    }
};

}  // namespace furrow
