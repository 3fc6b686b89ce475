#include <gtest/gtest.h>

#include <string>

#include "platform/input/DeviceInput.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/Keys.h"

namespace furrow {
namespace {

using Slots = KeyBindings::Slots;

TEST(Keys, EveryKeyGoesByItsNameAndBack) {
    for (int i = 0; i < int(Key::Count); ++i) {
        Key back{};
        ASSERT_TRUE(Keys::FromName(Keys::Name(Key(i)), back)) << i;
        EXPECT_EQ(back, Key(i));
    }
    EXPECT_TRUE(Keys::IsPad(Key::PadA));
    EXPECT_TRUE(Keys::IsPad(Key::PadStart));
    EXPECT_FALSE(Keys::IsPad(Key::Z));
}

TEST(KeyBindings, TheDrivingDefaultsAreTheKeysTheGameAlwaysHad) {
    const KeyBindings b;
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kAccelerate)->keys), "Up,W,PadUp,");
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kReverse)->keys), "Down,S,PadDown,");
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kLeft)->keys), "Left,A,PadLeft,");
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kRight)->keys), "Right,D,PadRight,");
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kBrake)->keys), "Space,,PadA,PadB");
}

TEST(KeyBindings, AKeyTakenFromAnotherActionIsSwappedNeverShared) {
    KeyBindings b;
    b.Define("horn", {Key::H, std::nullopt, std::nullopt, std::nullopt});
    // W, on accelerate, goes to the left steering's first slot: left's Left goes where W was.
    KeyBindings::Change c = b.Assign(KeyBindings::kLeft, 0, Key::W);
    EXPECT_TRUE(c.done);
    EXPECT_EQ(c.swapped, KeyBindings::kAccelerate);
    EXPECT_EQ(c.swappedSlot, 1);
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kLeft)->keys), "W,A,PadLeft,");
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kAccelerate)->keys), "Up,Left,PadUp,");
    // Into an empty slot: the key leaves its old action, which is left without it.
    c = b.Assign(KeyBindings::kBrake, 1, Key::H);
    EXPECT_EQ(c.swapped, "horn");
    EXPECT_EQ(KeyBindings::Format(b.Find("horn")->keys), ",,,");
    // Within one action the two slots trade places.
    c = b.Assign(KeyBindings::kReverse, 1, Key::Down);
    EXPECT_TRUE(c.swapped.empty());
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kReverse)->keys), "S,Down,PadDown,");
    // Pad buttons swap among pad slots the same way.
    b.Assign(KeyBindings::kAccelerate, 2, Key::PadA);
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kBrake)->keys), "Space,H,PadUp,PadB");

    b.RestoreDefaults();
    EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kLeft)->keys), "Left,A,PadLeft,");
    EXPECT_EQ(KeyBindings::Format(b.Find("horn")->keys), "H,,,");
}

TEST(KeyBindings, RefusesKeysASlotDoesNotTakeAndUnknownActions) {
    KeyBindings b;
    struct Case {
        const char* action;
        int slot;
        Key key;
    } refused[] = {
        {KeyBindings::kLeft, 0, Key::PadA},    // a pad button in a keyboard slot
        {KeyBindings::kLeft, 2, Key::Q},       // a key in a pad slot
        {KeyBindings::kLeft, 0, Key::Escape},  // it cancels and goes back
        {KeyBindings::kLeft, 0, Key::F11},     // the window's own keys
        {KeyBindings::kLeft, 0, Key::Other},   // a key the game cannot name
        {KeyBindings::kLeft, 4, Key::Q},       // no such slot
        {"fly", 0, Key::Q},                    // no such action
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(b.Assign(c.action, c.slot, c.key).done) << c.action << " " << c.slot;
        EXPECT_EQ(KeyBindings::Format(b.Find(KeyBindings::kLeft)->keys), "Left,A,PadLeft,");
    }
}

TEST(KeyBindings, TextOfTheSlotsGoesBackAndForthAndRefusesTheRest) {
    Slots slots;
    ASSERT_TRUE(KeyBindings::Parse("Q,,PadX,PadRightShoulder", slots));
    EXPECT_EQ(KeyBindings::Format(slots), "Q,,PadX,PadRightShoulder");
    ASSERT_TRUE(KeyBindings::Parse(",,,", slots));
    EXPECT_FALSE(slots[0]);
    for (const char* bad : {"", "Q", "Q,W,PadA", "Q,W,PadA,PadB,", "Q,W,PadA,Z", "PadA,W,,",
                            "Escape,,,", "Dragon,,,", " Q,,,"}) {
        slots = {Key::Z, std::nullopt, std::nullopt, std::nullopt};
        EXPECT_FALSE(KeyBindings::Parse(bad, slots)) << '"' << bad << '"';
        EXPECT_EQ(slots[0], Key::Z) << "a refused text changes nothing";
    }
}

TEST(KeyBindings, TheDeviceDrivesWithTheBoundKeysAndTheSteeringSensitivity) {
    KeyBindings& b = KeyBindings::Current();
    Keys& keys = Keys::Current();
    keys.ReleaseAll();
    b.Assign(KeyBindings::kAccelerate, 0, Key::E);
    keys.Press(Key::E);
    keys.Press(Key::PadLeft);
    DeviceState s;
    s.up = b.Held(KeyBindings::kAccelerate);
    s.left = b.Held(KeyBindings::kLeft);
    s.steeringSensitivity = 0.5f;
    DrivingInput out;
    ASSERT_TRUE(DeviceInput::ToDriving(s, out));
    EXPECT_EQ(out.throttle, 1);
    EXPECT_FLOAT_EQ(out.steer, -0.5f) << "half as sensitive, half the lock from a key";
    EXPECT_TRUE(out.steerDigital);
    s = {};
    s.stickX = 0.59f;  // half way past the dead zone
    s.steeringSensitivity = 1.5f;
    ASSERT_TRUE(DeviceInput::ToDriving(s, out));
    EXPECT_NEAR(out.steer, 0.75f, 1e-3);
    keys.ReleaseAll();
    b.RestoreDefaults();
}

}  // namespace
}  // namespace furrow
