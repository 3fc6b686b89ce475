/*
 * Drives a tractor through a simulated world and checks its speed, heading, position and wheel
 * contact. The fixture's tractor reads its commands from a DrivingInput it was given by address: a
 * test sets throttle, steering and brake, lets the world run for some seconds, then reads the
 * vehicle's state. Commands hold until they are set again, and each phase starts from the speed
 * and place the last one left, so the order of phases within a test matters. Simulated motion is
 * checked against bands, not exact numbers. The bad-input test builds its own world, because it
 * must spoil the settings before the first step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "tests/app/DriveFixtures.h"

namespace furrow {
namespace {
using namespace furrow::test;

// One tractor at rest, with its input beside it. Tests change `input` in place and the tractor
// sees it in the following steps.
class Drive : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        MakeGround(world);
        tractor = MakeTractor(world, &input);
        RunSeconds(world, 1);  // settle on the suspension
    }
    Vec3 Position() const { return tractor->transform().position(); }

    World world;
    DrivingInput input;
    // Made by MakeTractor in `world`; the fixture only points to it and does not delete it.
    VehicleController* tractor = nullptr;
};

TEST_F(Drive, FullThrottleReachesTopSpeedAndTheBrakeStopsAndHolds) {
    input.Set(1, 0, 0);
    RunSeconds(world, 6);
    // The band has two sides: at least 90% of the top speed, and no more than 0.5 km/h above it.
    EXPECT_GT(tractor->speedKmh(), 0.9f * tractor->settings.topSpeedKmh);
    EXPECT_LT(tractor->speedKmh(), tractor->settings.topSpeedKmh + 0.5f);
    EXPECT_GT(Position().z, 25.0f);
    EXPECT_NEAR(Position().x, 0, 0.05f) << "straight ahead";
    for (size_t i = 0; i < tractor->wheelCount(); ++i) EXPECT_TRUE(tractor->wheelGrounded(i));

    input.Set(0, 0, 1);
    RunSeconds(world, 2.5f);
    EXPECT_NEAR(tractor->speedKmh(), 0, 0.3f);
    // Taken once the vehicle has stopped, so the next three seconds measure creep alone and not
    // the braking distance.
    const Vec3 stopped = Position();
    RunSeconds(world, 3);
    EXPECT_LT(Distance(Position(), stopped), 0.02f) << "a braked vehicle does not creep";
}

TEST_F(Drive, ALoweredCapBrakesDownToItAndHoldsItUntilLifted) {
    input.Set(1, 0, 0);
    RunSeconds(world, 6);
    // Well above the cap set next, so that falling below 13 can only come from slowing down.
    ASSERT_GT(tractor->speedKmh(), 25.0f);
    // The throttle stays full, so the cap has to win against it.
    tractor->speedLimitKmh = 12;
    RunSeconds(world, 2.5f);
    EXPECT_LT(tractor->speedKmh(), 13.0f) << "braked down within a few seconds";
    // Time to settle. The band that follows also fails a vehicle that brakes far below the cap or
    // swings around it.
    RunSeconds(world, 4);
    EXPECT_GT(tractor->speedKmh(), 10.5f);
    EXPECT_LT(tractor->speedKmh(), 12.5f);
    for (size_t i = 0; i < tractor->wheelCount(); ++i) EXPECT_TRUE(tractor->wheelGrounded(i));
    // A limit of 0 means no cap, not a standstill.
    tractor->speedLimitKmh = 0;
    RunSeconds(world, 6);
    EXPECT_GT(tractor->speedKmh(), 0.9f * tractor->settings.topSpeedKmh);
}

TEST_F(Drive, ReverseThrottleBacksUpUpToTheReverseTopSpeed) {
    input.Set(-1, 0, 0);
    RunSeconds(world, 5);
    EXPECT_LT(Position().z, -5.0f);
    // Speed is negative in reverse, so the bounds swap sides: with a reverse top speed of 10 the
    // reading must lie between -10.5 and -9.
    EXPECT_LT(tractor->speedKmh(), -0.9f * tractor->settings.reverseTopSpeedKmh);
    EXPECT_GT(tractor->speedKmh(), -tractor->settings.reverseTopSpeedKmh - 0.5f);
}

TEST_F(Drive, PositiveSteeringTurnsRightAndTheWheelsShowIt) {
    GameObject* visual = world.CreateObject("FrontLeftWheel", &tractor->gameObject());
    // Visuals pair with wheels by index. Only wheel 0, a front one, gets a visual here; the other
    // wheels go without.
    tractor->wheelVisuals = {visual};
    input.Set(1, 1, 0);
    RunSeconds(world, 3);
    EXPECT_GT(HeadingOf(tractor->transform()), 30.0f);
    EXPECT_GT(Position().x, 1.0f);
    EXPECT_NEAR(tractor->steerAngle(), tractor->settings.maxSteerAngle, 1e-3f);
    EXPECT_NEAR(tractor->wheelSteerDegrees(0), tractor->settings.maxSteerAngle, 1e-3f);
    EXPECT_EQ(tractor->wheelSteerDegrees(2), 0.0f) << "rear wheels do not steer";
    EXPECT_LT(Distance(visual->transform().position(), tractor->wheelPosition(0)), 1e-3f);
    const float spin = tractor->wheelSpinDegrees(2);
    RunSeconds(world, 0.1f);
    EXPECT_NE(tractor->wheelSpinDegrees(2), spin) << "driven wheels turn";
}

// Keys steer full lock or nothing: at speed the vehicle narrows the lock and eases it in and out,
// so a second and a half on a key is a bend, not a spin off the road. Analogue input (stick,
// wheel, autopilot) keeps its exact angle.
TEST_F(Drive, KeySteeringIsEasedAndNarrowedWithSpeedWhileAnalogueSteeringIsNot) {
    const float lock = tractor->settings.maxSteerAngle;
    input.Set(1, 0, 0);
    RunSeconds(world, 5);
    ASSERT_GT(tractor->speedKmh(), 0.8f * tractor->settings.topSpeedKmh);
    const float heading = HeadingOf(tractor->transform());

    input.Set(1, 1, 0);
    // Set after the call to Set, which clears the flag; the other way round this would count as
    // analogue steering.
    input.steerDigital = true;
    RunSeconds(world, 0.04f);
    EXPECT_GT(tractor->steerAngle(), 0);
    EXPECT_LT(tractor->steerAngle(), 0.25f * lock) << "eased in, not snapped";
    // With the 0.04 s before it this makes one and a half seconds on the key.
    RunSeconds(world, 1.46f);
    EXPECT_LT(tractor->steerAngle(), 0.5f * lock) << "narrowed at speed";
    const float turned = HeadingOf(tractor->transform()) - heading;
    EXPECT_GT(turned, 15.0f);
    EXPECT_LT(turned, 55.0f);

    input.Set(1, 0, 0);  // the key let go: the keyboard clears its digital flag with the input
    // One short step shows that the angle does not drop to 0 at once; the 0.4 s after it show that
    // it does get there.
    RunSeconds(world, 0.02f);
    EXPECT_GT(tractor->steerAngle(), 0) << "eased out";
    RunSeconds(world, 0.4f);
    EXPECT_NEAR(tractor->steerAngle(), 0, 1e-3f);

    // No digital flag this time, so the same command at speed must reach the full lock that the
    // key did not.
    input.Set(1, 1, 0);  // analogue full lock at the same speed
    RunSeconds(world, 1);
    EXPECT_NEAR(tractor->steerAngle(), lock, 1e-3f);
}

TEST_F(Drive, AHeldKeyBendAtTopSpeedStaysOnAllFourWheels) {
    input.Set(1, 0, 0);
    RunSeconds(world, 6);
    input.Set(1, 1, 0);
    input.steerDigital = true;
    float lowestUp = 1;
    size_t airborne = 0;
    // 200 steps of 0.02 s make four seconds. Looking after each step catches a wheel that lifts
    // for a moment, which a check at the end would miss.
    for (int i = 0; i < 4 * 50; ++i) {
        RunSeconds(world, 0.02f);
        lowestUp = std::min(lowestUp, tractor->transform().up().y);
        // Adds 1 for each wheel off the ground in each step, so a total of 0 means that none was
        // seen to lift.
        for (size_t w = 0; w < tractor->wheelCount(); ++w) airborne += !tractor->wheelGrounded(w);
    }
    EXPECT_EQ(airborne, 0u);
    // The height of the unit up vector is the cosine of the lean: 1 when upright, about 0.990 at 8
    // degrees. The lowest value is therefore the worst lean.
    EXPECT_GT(lowestUp, std::cos(8.0f * kDeg2Rad)) << "leans less than 8 degrees";
    EXPECT_GT(tractor->speedKmh(), 15.0f) << "a bend, not a spin";
}

TEST_F(Drive, NoDriveWhenSwitchedOffDisabledOrTheEngineIsStopped) {
    struct Case {
        const char* name;
        std::function<void(VehicleController&, bool)> set;
    };
    const Case cases[] = {
        {"controller off", [](VehicleController& v, bool on) { v.SetControllerOn(on); }},
        {"component disabled", [](VehicleController& v, bool on) { v.SetEnabled(on); }},
        {"engine stopped", [](VehicleController& v, bool on) { v.engineRunning = on; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched off before the throttle opens, while the tractor stands still, so any movement
        // counts against the switch.
        c.set(*tractor, false);
        const Vec3 start = Position();
        input.Set(1, 1, 0);
        RunSeconds(world, 3);
        EXPECT_LT(Distance(Position(), start), 0.03f);
        // A vehicle that is off must still be carried by its suspension; if that stopped too, the
        // body would sink.
        EXPECT_NEAR(Position().y, start.y, 0.02f) << "still standing on its wheels";

        // The throttle is still open from above, so the tractor must move off without a new
        // command.
        c.set(*tractor, true);
        RunSeconds(world, 2);
        EXPECT_GT(Distance(Position(), start), 1.0f) << "drives again once back on";
        // Brakes to a stop, so that the next case also starts from rest.
        input.Set(0, 0, 1);
        RunSeconds(world, 3);
    }
}

TEST_F(Drive, KinematicVehicleStaysWhereCodePutsItAndDrivesOnceReleased) {
    auto* body = tractor->gameObject().GetComponent<RigidBody>();
    body->SetKinematic(true);
    input.Set(1, 0.5f, 0);
    RunSeconds(world, 1);
    tractor->transform().SetPosition({20, 1.45f, 0});  // placed at the level start
    RunSeconds(world, 1);
    // Compared exactly: the simulation may not move a kinematic body at all, even with the
    // throttle open.
    EXPECT_EQ(Position(), (Vec3{20, 1.45f, 0}));
    for (size_t i = 0; i < tractor->wheelCount(); ++i) {
        // The tractor was moved 20 units in one go, with no motion in between. That jump must not
        // leave a NaN or an infinity in the wheels' state, which later steps would carry on.
        EXPECT_TRUE(std::isfinite(tractor->wheelSpinDegrees(i)));
        EXPECT_TRUE(std::isfinite(tractor->wheelPosition(i).y));
    }
    body->SetKinematic(false);
    RunSeconds(world, 2);
    EXPECT_GT(Distance(Position(), Vec3{20, 1.45f, 0}), 2.0f);
    for (size_t i = 0; i < tractor->wheelCount(); ++i) {
        EXPECT_TRUE(std::isfinite(tractor->wheelSpinDegrees(i)));
        EXPECT_TRUE(std::isfinite(tractor->wheelPosition(i).y));
    }
}

TEST_F(Drive, TrailerOnTheJointFollowsRoundATurnWithoutDriftingApart) {
    Trailer* trailer = MakeHitchedTrailer(world, tractor);
    Transform& tt = trailer->transform();
    RunSeconds(world, 0.5f);
    EXPECT_TRUE(trailer->isTowed());
    EXPECT_EQ(trailer->wheelCount(), 4u);

    float worstGap = 0;
    auto drive = [&](float seconds) {
        // Steps one frame of 0.02 s at a time, 50 to the second, so the gap is measured after
        // each. Eight seconds give 400 readings.
        for (int i = 0; i < int(seconds * 50); ++i) {
            world.Frame(0.02);
            // The hitch on the tractor and the eye on the trailer are the two ends of the joint;
            // in world space they should coincide, so their distance is how far it has been pulled
            // apart.
            const Vec3 hitch = tractor->transform().TransformPoint(kTractorHitch);
            worstGap = std::max(worstGap, Distance(hitch, tt.TransformPoint(kTrailerEye)));
        }
    };
    input.Set(0.7f, 0, 0);
    drive(3);
    input.Set(0.7f, 1, 0);
    drive(8);  // about a full circle
    input.Set(0.7f, 0, 0);
    drive(6);  // straighten out
    EXPECT_LT(worstGap, 0.05f);
    const float offHeading = std::fabs(HeadingOf(tt) - HeadingOf(tractor->transform()));
    // Headings wrap at 360: 359 and 2 differ by 357 on paper but by 3 degrees on the ground, and
    // the smaller value is the true one.
    EXPECT_LT(std::min(offHeading, 360 - offHeading), 10.0f) << "lined up behind again";
    EXPECT_GT(tt.up().y, 0.98f) << "upright";
    EXPECT_GT(Distance(tt.position(), Vec3{0, 0, -5.4f}), 10.0f) << "it went along";
}

TEST(VehicleBadInput, VehicleAndTrailerWithoutWheelsAreRefusedByName) {
    Log::SetQuiet(true);
    // Emptied so that the messages looked for at the end can only come from this test.
    Log::ClearHistory();
    World world;
    MakeGround(world);
    DrivingInput input;
    input.Set(1, 0, 0);
    VehicleController* tractor = MakeTractor(world, &input);
    // Copied before the wheels are cleared, so the object without a body gets a complete layout
    // and lacks the body alone.
    const VehicleSettings layout = tractor->settings;
    tractor->settings.wheels.clear();
    Trailer* trailer = MakeHitchedTrailer(world, tractor);
    trailer->settings.wheels.clear();
    GameObject* bare = world.CreateObject("Bare");
    auto* bodiless = bare->AddComponent<VehicleController>(layout);
    const Vec3 start = tractor->transform().position();
    RunSeconds(world, 2);
    EXPECT_EQ(tractor->wheelCount(), 0u);
    EXPECT_EQ(trailer->wheelCount(), 0u);
    EXPECT_EQ(bodiless->wheelCount(), 0u) << "wheels, but no body to carry";
    EXPECT_EQ(bodiless->speedKmh(), 0.0f);
    // A NaN is not equal to itself, so this fails for a NaN and for nothing else.
    EXPECT_EQ(tractor->speedKmh(), tractor->speedKmh());  // no NaN
    EXPECT_LT(tractor->transform().position().y, 1.2f) << "without wheels it sits on its box";
    const Vec3 moved = tractor->transform().position() - start;
    // Only x and z count, because without wheels the box drops onto the ground and y changes.
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.3f) << "full throttle drives nothing";
    // Nothing shows a content author what is wrong but the log, so each refusal names its object.
    EXPECT_TRUE(Log::Contains("vehicle on 'Tractor' has no wheels"));
    EXPECT_TRUE(Log::Contains("trailer on 'Trailer' has no wheels"));
    EXPECT_TRUE(Log::Contains("vehicle on 'Bare' needs a rigid body"));
}

}  // namespace
}  // namespace furrow
