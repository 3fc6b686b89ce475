#pragma once
#include <cstdint>

#include "platform/core/EngineSystem.h"
#include "platform/input/AccelerateSwitch.h"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own type name

namespace furrow {

struct DrivingInput;

/// What the keyboard and the gamepad say this frame, before it becomes driving input.
struct DeviceState {
    bool up = false, down = false, left = false, right = false, brake = false;
    // Gamepad: stick in [-1, 1], triggers in [0, 1].
    float stickX = 0;
    float throttleTrigger = 0;
    float reverseTrigger = 0;
    bool padBrake = false;
    bool padConnected = false;
    /// 1 as the game was tuned; 0.5 turns half as far, 1.5 reaches full lock sooner.
    float steeringSensitivity = 1;
};

/// Keyboard and gamepad buttons (as KeyBindings binds them: arrows and WASD, space to brake, the
/// d-pad, A or B to brake), the first game controller's stick and triggers, submitted to the
/// DrivingArbiter at the start of each frame while a key or the pad is in use.
class DeviceInput : public EngineSystem {
  public:
    DeviceInput();
    ~DeviceInput() override;

    /// Key and pad button events (into Keys) and controller hot-plug; the rest is read as state
    /// each frame.
    void HandleEvent(const SDL_Event& event);
    void OnInput(World& world) override;

    /// Driving input for a device state; false when nothing is pressed (the input is left alone).
    static bool ToDriving(const DeviceState& state, DrivingInput& out);
    /// Accelerate held on by the switch (when accelerate toggles) is let go.
    void ReleaseAccelerate() { accelerate_.Release(); }

    /// The player's steering sensitivity, 0.5..1.5 (1 by default), for every device.
    static void SetSteeringSensitivity(float sensitivity) { steeringSensitivity_ = sensitivity; }
    static float steeringSensitivity() { return steeringSensitivity_; }
    /// The gamepad's right stick across, -1..1 past its dead zone (0 without a pad): looking
    /// around.
    static float lookX() { return lookX_; }

  private:
    DeviceState Read() const;
    void OpenFirstController();

    _SDL_GameController* pad_ = nullptr;
    int32_t padId_ = -1;
    static inline float steeringSensitivity_ = 1;
    static inline float lookX_ = 0;
    AccelerateSwitch accelerate_;
};

}  // namespace furrow
