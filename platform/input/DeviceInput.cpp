/*
 * Turns SDL keyboard and controller input into named keys and driving commands. HandleEvent
 * records presses in the shared Keys and looks after the one open controller. OnInput takes a
 * snapshot with Read, passes accelerate through its switch and lets ToDriving merge keys, stick
 * and triggers; the result goes to the DrivingArbiter only when something is in use. SDL's
 * controller subsystem has to be running before a controller can be opened.
 */
#include "platform/input/DeviceInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/DrivingArbiter.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/Keys.h"

namespace furrow {

namespace {
// Fractions of full travel: 0.18 is a raw axis value of about 5898 out of 32767.
constexpr float kStickDeadZone = 0.18f;
constexpr float kTriggerDeadZone = 0.06f;

// SDL axes run from -32768 to 32767, so the far negative end comes out a hair below -1; ToDriving
// clamps its sums for this too.
float Axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    return float(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
}

// Scancodes name a key's position, not its printed letter, so driving keys keep their place on
// other keyboard layouts.
Key KeyOf(SDL_Scancode c) {
    // The letters the game names, in alphabetical order.
    static constexpr Key kLetters[26] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G,
                                         Key::H, Key::I, Key::J, Key::K, Key::L, Key::M, Key::N,
                                         Key::O, Key::P, Key::Q, Key::R, Key::S, Key::T, Key::U,
                                         Key::V, Key::W, Key::X, Key::Y, Key::Z};
    // SDL numbers the letter scancodes consecutively from A to Z, which lets the offset index the
    // table; the table's order must not change.
    if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) return kLetters[c - SDL_SCANCODE_A];
    switch (c) {
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_F3:
            return Key::F3;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return Key::Ctrl;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return Key::Alt;
        default:
            return Key::Other;
    }
}

Key PadKeyOf(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return Key::PadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return Key::PadRightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        default:
            return Key::PadOther;
    }
}
}  // namespace

DeviceInput::DeviceInput() { OpenFirstController(); }

DeviceInput::~DeviceInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void DeviceInput::OpenFirstController() {
    // Does nothing while a controller is open, so it can be called for every device that is added.
    if (pad_ || !(SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // The index counts all joysticks, including those SDL has no controller mapping for.
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        if (pad_) {
            // Removal events carry the instance id, not the index used for opening, so this is
            // what HandleEvent compares.
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
            return;
        }
    }
}

void DeviceInput::HandleEvent(const SDL_Event& e) {
    Keys& keys = Keys::Current();
    // A held key sends repeated key-down events; only the first is a press.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        keys.Press(KeyOf(e.key.keysym.scancode));
    } else if (e.type == SDL_KEYUP) {
        keys.Release(KeyOf(e.key.keysym.scancode));
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) {
        const Key k = PadKeyOf(e.cbutton.button);
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            keys.Press(k);
        else
            keys.Release(k);
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while another window has the focus send no key-up here and would stay held.
        keys.ReleaseAll();
        accelerate_.Release();
    } else if (e.type == SDL_CONTROLLERDEVICEADDED) {
        OpenFirstController();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad_ && e.cdevice.which == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
        // Another controller that is still plugged in takes over.
        OpenFirstController();
    }
}

DeviceState DeviceInput::Read() const {
    DeviceState s;
    // Keys and pad buttons alike, as the player has bound them.
    const KeyBindings& bindings = KeyBindings::Current();
    s.up = bindings.Held(KeyBindings::kAccelerate);
    s.down = bindings.Held(KeyBindings::kReverse);
    s.left = bindings.Held(KeyBindings::kLeft);
    s.right = bindings.Held(KeyBindings::kRight);
    s.brake = bindings.Held(KeyBindings::kBrake);
    s.steeringSensitivity = steeringSensitivity_;
    if (pad_) {
        s.padConnected = true;
        s.stickX = Axis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
        s.throttleTrigger = std::max(0.0f, Axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        s.reverseTrigger = std::max(0.0f, Axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    }
    return s;
}

bool DeviceInput::ToDriving(const DeviceState& s, DrivingInput& out) {
    // Opposite keys cancel out: accelerate and reverse together give 0.
    float throttle = float(s.up) - float(s.down);
    // Sensitivity scales how far a key or the stick turns the wheels (keys at most full lock).
    const float sensitivity = std::clamp(s.steeringSensitivity, 0.1f, 2.0f);
    // At sensitivity 0.5 a key turns the wheels half way; at 2 the clamp holds it to full lock.
    float steer = std::clamp((float(s.right) - float(s.left)) * sensitivity, -1.0f, 1.0f);
    float brake = s.brake || s.padBrake ? 1.0f : 0.0f;
    // The stick's dead zone is cut out and the rest rescaled, so small drift does not steer.
    float ax = std::fabs(s.stickX);
    const bool stick = ax > kStickDeadZone;
    if (stick) {
        // With sensitivity 1, a stick at 0.59 gives (0.59 - 0.18) / 0.82 = 0.5, and at -0.59 it
        // gives -0.5. Steering thus starts from 0 at the edge of the dead zone instead of jumping.
        float v = (ax - kStickDeadZone) / (1 - kStickDeadZone) * (s.stickX < 0 ? -1.0f : 1.0f) *
                  sensitivity;
        steer = std::clamp(steer + v, -1.0f, 1.0f);
    }
    // Triggers are cut off but not rescaled: 0.05 counts as 0 and 0.07 stays 0.07. Pulled together
    // they subtract, so 0.8 against 0.3 gives 0.5.
    float trig = (s.throttleTrigger > kTriggerDeadZone ? s.throttleTrigger : 0.0f) -
                 (s.reverseTrigger > kTriggerDeadZone ? s.reverseTrigger : 0.0f);
    if (trig != 0) throttle = std::clamp(throttle + trig, -1.0f, 1.0f);
    // Comparing with exactly 0 works because the dead zones yield a true zero. When nothing is
    // active, `out` is left untouched.
    bool active = throttle != 0 || steer != 0 || brake != 0;
    if (active) {
        out.Set(throttle, steer, brake);
        // Keys steer full lock or nothing and are eased by the vehicle; the stick means its value.
        out.steerDigital = !stick;
    }
    return active;
}

void DeviceInput::OnInput(World& world) {
    const float look = pad_ ? Axis(pad_, SDL_CONTROLLER_AXIS_RIGHTX) : 0.0f;
    // The same dead zone and rescaling as for steering, but without the steering sensitivity.
    lookX_ = std::fabs(look) > kStickDeadZone
                 ? (std::fabs(look) - kStickDeadZone) / (1 - kStickDeadZone) * (look < 0 ? -1 : 1)
                 : 0.0f;
    DeviceState state = Read();
    // Has to run on every call, even an idle one, since the switch finds a press by comparing with
    // the state it saw last. Changing the snapshot before ToDriving makes a switched-on accelerate
    // act just like a held key.
    state.up = accelerate_.Update(state.up, state.down || state.brake || state.padBrake);
    DrivingInput input;
    if (ToDriving(state, input)) DrivingArbiter::Of(world).Submit(DriveSource::Devices, input);
}

}  // namespace furrow
