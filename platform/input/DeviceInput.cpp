#include "platform/input/DeviceInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/DrivingInput.h"
#include "platform/input/Keys.h"

namespace furrow {

namespace {
constexpr float kStickDeadZone = 0.18f;
constexpr float kTriggerDeadZone = 0.06f;

float Axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    return float(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
}

Key KeyOf(SDL_Scancode c) {
    switch (c) {
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_F3:
            return Key::F3;
        case SDL_SCANCODE_F11:
            return Key::F11;
        default:
            return Key::Other;
    }
}
}  // namespace

DeviceInput::DeviceInput() { OpenFirstController(); }

DeviceInput::~DeviceInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void DeviceInput::OpenFirstController() {
    if (pad_ || !(SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        if (pad_) {
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
            return;
        }
    }
}

void DeviceInput::HandleEvent(const SDL_Event& e) {
    Keys& keys = Keys::Current();
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        keys.Press(KeyOf(e.key.keysym.scancode));
    } else if (e.type == SDL_KEYUP) {
        keys.Release(KeyOf(e.key.keysym.scancode));
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) {
        const Key k =
            e.cbutton.button == SDL_CONTROLLER_BUTTON_START ? Key::PadStart : Key::PadOther;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            keys.Press(k);
        else
            keys.Release(k);
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys.ReleaseAll();
        accelerate_.Release();
    } else if (e.type == SDL_CONTROLLERDEVICEADDED) {
        OpenFirstController();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad_ && e.cdevice.which == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
        OpenFirstController();
    }
}

DeviceState DeviceInput::Read() const {
    DeviceState s;
    const Keys& keys = Keys::Current();
    s.up = keys.Held(Key::Up) || keys.Held(Key::W);
    s.down = keys.Held(Key::Down) || keys.Held(Key::S);
    s.left = keys.Held(Key::Left) || keys.Held(Key::A);
    s.right = keys.Held(Key::Right) || keys.Held(Key::D);
    s.brake = keys.Held(Key::Space);
    if (pad_) {
        s.padConnected = true;
        s.stickX = Axis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
        s.throttleTrigger = std::max(0.0f, Axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        s.reverseTrigger = std::max(0.0f, Axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        s.padBrake = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) ||
                     SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_B);
        if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_UP)) s.up = true;
        if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) s.down = true;
        if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) s.left = true;
        if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) s.right = true;
    }
    return s;
}

bool DeviceInput::ToDriving(const DeviceState& s, DrivingInput& out) {
    float throttle = float(s.up) - float(s.down);
    float steer = float(s.right) - float(s.left);
    float brake = s.brake || s.padBrake ? 1.0f : 0.0f;
    // The stick's dead zone is cut out and the rest rescaled, so small drift does not steer.
    float ax = std::fabs(s.stickX);
    const bool stick = ax > kStickDeadZone;
    if (stick) {
        float v = (ax - kStickDeadZone) / (1 - kStickDeadZone) * (s.stickX < 0 ? -1.0f : 1.0f);
        steer = std::clamp(steer + v, -1.0f, 1.0f);
    }
    float trig = (s.throttleTrigger > kTriggerDeadZone ? s.throttleTrigger : 0.0f) -
                 (s.reverseTrigger > kTriggerDeadZone ? s.reverseTrigger : 0.0f);
    if (trig != 0) throttle = std::clamp(throttle + trig, -1.0f, 1.0f);
    bool active = throttle != 0 || steer != 0 || brake != 0;
    if (active) {
        out.Set(throttle, steer, brake);
        // Keys steer full lock or nothing and are eased by the vehicle; the stick means its value.
        out.steerDigital = !stick;
    }
    return active;
}

void DeviceInput::OnInput(World&) {
    DrivingInput& input = DrivingInput::Player();
    DeviceState state = Read();
    state.up = accelerate_.Update(state.up, state.down || state.brake || state.padBrake);
    bool active = ToDriving(state, input);
    // Let go once when the player releases everything; after that others may drive.
    if (!active && wasActive_) input.Clear();
    wasActive_ = active;
}

}  // namespace furrow
