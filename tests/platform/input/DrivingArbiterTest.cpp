/*
 * Checks who gets to write the driving input when several sources want it in the same frame.
 * Sources call Submit, then Settle copies the winner into the target the arbiter was built on, and
 * driver() tells which source it was. Settle uses the submissions up, so a source that wants to go
 * on must submit again. The last test takes the same path through a World, which settles within
 * its frame and writes the shared player input.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/DrivingArbiter.h"

namespace furrow {
namespace {

using S = DriveSource;

/// Each source drives with a throttle of its own, so the written input tells who won.
DrivingInput InputOf(S source) {
    DrivingInput in;
    // The + 1 keeps a source whose value is 0 from writing zeros, which would look like a released
    // input. A value of 2 gives throttle 0.3 and steer -0.6.
    in.Set(0.1f * float(int(source) + 1), -0.2f * float(int(source) + 1), 0);
    in.steerDigital = source == S::Devices;
    return in;
}

struct Frame {
    std::vector<S> submitting;
    std::optional<S> drives;  // none: the input is released (or left, see below)
};

struct OrderCase {
    const char* what;
    std::vector<Frame> frames;
};

TEST(DrivingArbiter, TheHighestSourceThatSubmittedDrives) {
    const OrderCase cases[] = {
        {"each source alone",
         {{{S::Replay}, S::Replay},
          {{S::Script}, S::Script},
          {{S::Autopilot}, S::Autopilot},
          {{S::Devices}, S::Devices},
          {{S::Screen}, S::Screen}}},
        {"replay over everything",
         {{{S::Screen, S::Devices, S::Autopilot, S::Script, S::Replay}, S::Replay}}},
        {"script over the autopilot", {{{S::Autopilot, S::Script}, S::Script}}},
        {"autopilot over the player's keys and screen",
         {{{S::Devices, S::Autopilot, S::Screen}, S::Autopilot}}},
        {"keys and pad over the on-screen controls", {{{S::Screen, S::Devices}, S::Devices}}},
        {"the autopilot switched off mid-level hands back to the keys held",
         {{{S::Autopilot, S::Devices}, S::Autopilot}, {{S::Devices}, S::Devices}}},
        {"the script's hold released while the autopilot is on",
         {{{S::Script, S::Autopilot}, S::Script}, {{S::Autopilot}, S::Autopilot}}},
        {"the last source stops: the input is let go",
         {{{S::Screen}, S::Screen}, {{}, std::nullopt}}},
        {"a replay ends: nothing keeps driving", {{{S::Replay, S::Devices}, S::Replay}, {{}, {}}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        DrivingInput target;
        // One arbiter runs through the frames of a case, so a frame can depend on who drove before
        // it, such as the release after the last source stops.
        DrivingArbiter arbiter(target);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            for (S s : f.submitting) arbiter.Submit(s, InputOf(s));
            arbiter.Settle();
            EXPECT_EQ(arbiter.driver(), f.drives) << "frame " << i;
            // With no driver the target must look like a fresh DrivingInput, which catches a
            // throttle or steer left over from the frame before.
            const DrivingInput want = f.drives ? InputOf(*f.drives) : DrivingInput{};
            EXPECT_EQ(target.throttle, want.throttle) << "frame " << i;
            EXPECT_EQ(target.steer, want.steer) << "frame " << i;
            EXPECT_EQ(target.steerDigital, want.steerDigital) << "frame " << i;
        }
    }
}

TEST(DrivingArbiter, ASubmissionLastsOneFrameAndTheLatestOfASourceCounts) {
    DrivingInput target;
    DrivingArbiter arbiter(target);
    DrivingInput first, second;
    first.Set(1, 0, 0);
    second.Set(0.5f, 1, 0);
    arbiter.Submit(S::Devices, first);
    arbiter.Submit(S::Devices, second);
    arbiter.Settle();
    EXPECT_EQ(target.throttle, 0.5f);
    EXPECT_EQ(target.steer, 1);

    arbiter.Settle();
    EXPECT_EQ(arbiter.driver(), std::nullopt) << "spent: it must be submitted again";
    EXPECT_EQ(target.throttle, 0);
    // With no source for a while, the input is left to whoever sets it by hand.
    target.Set(0.3f, 0, 0);
    // The input is released once, by the first settle without a source. This one had no driver
    // before it, so it must not touch the 0.3.
    arbiter.Settle();
    EXPECT_EQ(target.throttle, 0.3f);
}

TEST(DrivingArbiter, TheWorldSettlesAfterEveryDeviceIsReadAndBeforeThePhysics) {
    struct LateDevice : EngineSystem {
        void OnInput(World& world) override {
            DrivingInput in;
            in.Set(-1, 0, 0);
            DrivingArbiter::Of(world).Submit(S::Devices, in);
        }
    };
    World world;
    // The player input is static and outlives this world, so it is cleared before and after the
    // test.
    DrivingInput::Player().Clear();
    DrivingArbiter::Of(world);  // the arbiter comes first, the device after it
    world.AddSystem<LateDevice>();
    // The device was added after the arbiter and submits later in the same frame. If the arbiter
    // settled during its own input turn, the -1 would not arrive within this single frame.
    world.Frame(1.0 / 60);
    EXPECT_EQ(DrivingInput::Player().throttle, -1);
    EXPECT_EQ(DrivingArbiter::Of(world).driver(), S::Devices);
    DrivingInput::Player().Clear();
}

}  // namespace
}  // namespace furrow
