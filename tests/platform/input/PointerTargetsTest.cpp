/*
 * Feeds made-up pointer, key and pad input to the platform and checks what comes out as drags,
 * camera rays and driving values. The showroom tests change the shared Pointer and then run a
 * world frame, in which the PointerTargets system calls the turntable's handlers. The other tests
 * need no frame: they call the camera and the device input directly. Pointer and Keys are shared
 * by the process, so tests clear them before use.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerTarget.h"
#include "platform/input/PointerTargets.h"
#include "platform/render/Camera.h"

namespace furrow {
namespace {

/// A showroom: the camera 10 m behind a turntable it looks at.
class Showroom : public ::testing::Test {
  protected:
    void SetUp() override {
        // Fixes the pixel scale the tests rely on: (640, 360) is the middle of the window, where
        // the camera looks straight at the turntable.
        Pointer::Current().SetWindowSize(1280, 720);
        Pointer::Current().Reset();
        GameObject* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 1, -10});
        cam->AddComponent<Camera>();
        table = world.CreateObject("Turntable")->AddComponent<PointerTarget>();
        table->transform().SetPosition({0, 1, 0});
        table->size = {4, 2, 4};
        // The handlers append words to one string, so a single comparison checks their order as
        // well as their number.
        table->onPointerDown = [this] { log += "down "; };
        table->onDrag = [this] { log += "drag "; };
        table->onPointerUp = [this] { log += "up "; };
        world.AddSystem<PointerTargets>();
    }
    void TearDown() override { Pointer::Current().Reset(); }
    // Plays one frame in the order the input needs: open the pointer's frame, put in the events,
    // then let the world react to them. `feed` is a plain function pointer, so lambdas passed here
    // cannot capture and get the pointer as argument.
    void Frame(void (*feed)(Pointer&)) {
        Pointer& p = Pointer::Current();
        p.BeginFrame();
        feed(p);
        world.Frame(1.0 / 60);
    }
    World world;
    PointerTarget* table = nullptr;
    std::string log;
};

// Frame by frame: the press gives "down", the two moves "drag" each, the release "up". Neither the
// press frame nor the release frame adds a drag, and the empty last frame shows that "up" is not
// repeated.
TEST_F(Showroom, PressOnTheTurntableDragsItUntilRelease) {
    Frame([](Pointer& p) {
        p.MoveTo(640, 360);
        p.Press(0);
    });
    Frame([](Pointer& p) { p.MoveTo(700, 360); });
    EXPECT_TRUE(table->dragging());
    EXPECT_GT(Pointer::Current().AxisX(), 0.0f) << "moving right is a positive Mouse X";
    Frame([](Pointer& p) { p.MoveTo(1200, 100); });  // off the table, still held: still a drag
    Frame([](Pointer& p) { p.Release(0); });
    Frame([](Pointer&) {});
    EXPECT_EQ(log, "down drag drag up ");
    EXPECT_FALSE(table->dragging());
}

// A drag must begin with a press on the target: sliding onto it with the button already held does
// not count. In the second half the pointer is still at (640, 360), on the turntable, so the UI
// flag alone is what holds the press back.
TEST_F(Showroom, PressesBesideItOrOnTheUiDoNothing) {
    Frame([](Pointer& p) {
        p.MoveTo(20, 20);
        p.Press(0);
    });
    Frame([](Pointer& p) { p.MoveTo(640, 360); });
    Frame([](Pointer& p) { p.Release(0); });
    Frame([](Pointer& p) {
        p.SetOverUi(true);
        p.Press(0);
    });
    Frame([](Pointer& p) {
        p.Release(0);
        p.SetOverUi(false);
    });
    EXPECT_EQ(log, "");
}

TEST(Camera, RaysAndScreenPointsAgreeAndTheViewIsNotMirrored) {
    World world;
    GameObject* o = world.CreateObject("Cam");
    // Pitch and yaw together keep the camera's axes off the world's axes, so a swapped axis would
    // not go unnoticed.
    o->transform().SetPose({3, 2, 1}, Quat::Euler(10, 30, 0));
    auto* cam = o->AddComponent<Camera>();
    Ray centre = cam->ScreenPointToRay(640, 360, 1280, 720);
    EXPECT_NEAR(Dot(centre.direction, o->transform().forward()), 1.0f, 1e-4f);
    Vec3 right =
        o->transform().position() + o->transform().forward() * 10 + o->transform().right() * 2;
    Vec3 s = cam->WorldToScreenPoint(right, 1280, 720);
    EXPECT_GT(s.x, 640) << "what is on the camera's right shows on the right";
    Ray back = cam->ScreenPointToRay(s.x, s.y, 1280, 720);
    // s.z is depth along the camera's forward axis, not distance along the ray, hence the division
    // by the cosine between them. The point is 10 ahead and 2 to the right: 10 / 0.981 gives about
    // 10.2, its true distance.
    EXPECT_NEAR(Distance(back.At(s.z / Dot(back.direction, o->transform().forward())), right), 0.0f,
                1e-2f);
    // The view matrix agrees: a point to the right lands on +x in clip space.
    Vec3 clip = (cam->ProjectionMatrix(16.0f / 9) * cam->ViewMatrix()).TransformPoint(right);
    EXPECT_GT(clip.x, 0.0f);
}

// ToDriving returns whether there is input and writes to `in` just in that case. Opposite keys
// cancel out and count as no input, as does a stick at 0.1.
TEST(DeviceInput, KeysAndPadBecomeDrivingInput) {
    struct Case {
        DeviceState state;
        bool active;
        float throttle, steer, brake;
    };
    DeviceState up;
    up.up = true;
    DeviceState leftBrake;
    leftBrake.left = true;
    leftBrake.brake = true;
    DeviceState drift;  // a worn stick inside its dead zone
    drift.stickX = 0.1f;
    DeviceState pad;
    pad.stickX = 1.0f;
    pad.throttleTrigger = 0.5f;
    DeviceState both;
    both.up = both.down = true;
    const Case cases[] = {{DeviceState{}, false, 0, 0, 0}, {up, true, 1, 0, 0},
                          {leftBrake, true, 0, -1, 1},     {drift, false, 0, 0, 0},
                          {pad, true, 0.5f, 1, 0},         {both, false, 0, 0, 0}};
    for (const Case& c : cases) {
        DrivingInput in;
        // Values no case expects, so it shows whether a field was written. An active case must
        // overwrite all three: `up` has to bring steer and brake to 0.
        in.Set(0.3f, 0.3f, 0.3f);
        EXPECT_EQ(DeviceInput::ToDriving(c.state, in), c.active);
        if (!c.active) {
            EXPECT_FLOAT_EQ(in.throttle, 0.3f) << "untouched when nothing is pressed";
            continue;
        }
        EXPECT_FLOAT_EQ(in.throttle, c.throttle);
        EXPECT_FLOAT_EQ(in.steer, c.steer);
        EXPECT_FLOAT_EQ(in.brake, c.brake);
        EXPECT_EQ(in.steerDigital, c.state.stickX == 0) << "only the stick is analogue";
    }
}

// The backend turns key and pad button events into Keys: held state for driving, one press per
// key going down (repeats do not count), and everything let go when the window loses focus.
TEST(DeviceInput, KeyEventsBecomeHeldKeysAndPresses) {
    Keys& keys = Keys::Current();
    keys.ReleaseAll();
    keys.BeginFrame();
    DeviceInput devices;
    // Zeroed, so fields not set below, such as key.repeat, read as 0: a first press.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    devices.HandleEvent(e);
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    devices.HandleEvent(e);
    EXPECT_TRUE(keys.WentDown(Key::Escape));
    EXPECT_TRUE(keys.Held(Key::Left));
    keys.BeginFrame();
    // The event still describes Left going down; the flag turns it into the automatic repeat of a
    // held key.
    e.key.repeat = 1;
    devices.HandleEvent(e);
    EXPECT_FALSE(keys.AnyWentDown()) << "a repeat is no new press";
    // SDL_Event is a union, so it is cleared before another member is used; otherwise bytes of the
    // key event would remain in it.
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    devices.HandleEvent(e);
    EXPECT_TRUE(keys.WentDown(Key::PadStart));
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    devices.HandleEvent(e);
    EXPECT_FALSE(keys.Held(Key::Left));
    // Ends the frame in which PadStart went down, so that press is not left behind in the shared
    // Keys.
    keys.BeginFrame();
}

}  // namespace
}  // namespace furrow
