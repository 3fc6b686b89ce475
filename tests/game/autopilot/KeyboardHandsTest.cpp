#include <gtest/gtest.h>

#include "game/autopilot/KeyboardHands.h"

namespace furrow {
namespace {

constexpr float kFrame = 1.0f / 60;

// The hands act on what they saw a reaction time ago: a wish to turn right reaches the keys only
// after a quarter second, and letting go of it takes as long.
TEST(KeyboardHands, KeysFollowTheWishAReactionTimeLate) {
    KeyboardHands hands;
    DrivingInput out;
    int framesUntilRight = 0;
    while (!hands.held().right && framesUntilRight < 60) {
        hands.Drive({1, 0.6f, 0}, kFrame, out);
        ++framesUntilRight;
    }
    EXPECT_EQ(framesUntilRight, 16) << "15 frames are a quarter second; the 16th acts";
    EXPECT_TRUE(hands.held().up);
    EXPECT_EQ(out.steer, 1.0f) << "a key is full lock";
    EXPECT_TRUE(out.steerDigital) << "the vehicle eases it as it does a player's keys";
    EXPECT_EQ(out.throttle, 1.0f);

    int framesUntilLetGo = 0;
    while (hands.held().right && framesUntilLetGo < 60) {
        hands.Drive({1, 0, 0}, kFrame, out);
        ++framesUntilLetGo;
    }
    EXPECT_EQ(framesUntilLetGo, 16);
    EXPECT_EQ(out.steer, 0.0f);
}

// An arrow goes down only for a clear wish and comes up only once it has clearly gone, so a wish
// hovering near the threshold does not make the key flutter; a strong wish the other way swaps
// the keys.
TEST(KeyboardHands, ArrowsDoNotFlutterNearTheThreshold) {
    KeyboardHands hands;
    hands.settings.reactionSeconds = 0;
    DrivingInput out;
    const float press = hands.settings.steerPress, letGo = hands.settings.steerLetGo;
    struct Step {
        float steer;
        bool left, right;
    };
    const Step steps[] = {
        {press * 0.9f, false, false},                                      // not enough to press
        {press * 1.1f, false, true},                                       // pressed
        {press * 0.9f, false, true},                                       // still wanted: held
        {(press + letGo) / 2, false, true}, {letGo * 0.9f, false, false},  // let go
        {-press * 1.1f, true, false},                                      // the other way
        {press * 1.1f, false, true},                                       // and back at once
    };
    for (const Step& s : steps) {
        hands.Drive({1, s.steer, 0}, kFrame, out);
        EXPECT_EQ(hands.held().left, s.left) << s.steer;
        EXPECT_EQ(hands.held().right, s.right) << s.steer;
    }
}

// Full throttle or none, and the brake key takes the foot off the throttle; nothing held lets go
// of the controls as the keyboard does.
TEST(KeyboardHands, ThrottleIsAllOrNothingAndTheBrakeWins) {
    KeyboardHands hands;
    hands.settings.reactionSeconds = 0;
    DrivingInput out;
    hands.Drive({0.5f, 0, 0}, kFrame, out);
    EXPECT_EQ(out.throttle, 1.0f);
    hands.Drive({0.35f, 0, 0}, kFrame, out);
    EXPECT_EQ(out.throttle, 1.0f) << "held until the wish has clearly gone";
    hands.Drive({0.2f, 0, 0}, kFrame, out);
    EXPECT_EQ(out.throttle, 0.0f);
    hands.Drive({1, 0, 0.9f}, kFrame, out);
    EXPECT_EQ(out.brake, 1.0f);
    EXPECT_EQ(out.throttle, 0.0f);
    hands.Drive({-1, 0, 0}, kFrame, out);
    EXPECT_EQ(out.throttle, -1.0f) << "reverse is the down arrow";
    hands.Reset();
    hands.Drive({0, 0, 0}, kFrame, out);
    EXPECT_EQ(out.throttle, 0.0f);
    EXPECT_EQ(out.brake, 0.0f);
    EXPECT_FALSE(out.steerDigital);
}

}  // namespace
}  // namespace furrow
