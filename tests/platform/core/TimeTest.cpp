/*
 * Drives a World frame by frame and checks what game time does to components: how many fixed steps
 * run, what a hold or a zero time scale stops, and when delayed calls and routines fire or end.
 * Start has to run in a frame first, because that is where the components request their delayed
 * calls and routines. The last test needs no World and checks seeded random numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace furrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct StepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(Clock, OneSecondOfGameTimeOwesExactlyFiftySteps) {
    struct Case {
        double frame;
        int frames;
        float scale;
        int steps;
    };
    const Case cases[] = {
        {1.0 / 60.0, 60, 1.0f, 50},   {1.0 / 144.0, 144, 1.0f, 50}, {0.02, 50, 1.0f, 50},
        {1.0 / 30.0, 30, 1.0f, 50},   {1.0 / 60.0, 120, 0.5f, 50},  {1.0 / 60.0, 60, 0.0f, 0},
        {1.0 / 60.0, 600, 1.0f, 500},
    };
    // With a 0.02 s step, 120 frames of 1/60 s at scale 0.5 make one game second and so 50 steps.
    // Sixty added 1/60 doubles need not sum to exactly 1, so the exact count also catches a step
    // lost to rounding.
    for (const Case& c : cases) {
        World world;
        auto* counter = world.CreateObject("o")->AddComponent<StepCounter>();
        world.clock().SetTimeScale(c.scale);
        world.Frame(0);  // Start runs; FixedUpdate only after it
        world.RunFrames(c.frames, c.frame);
        EXPECT_EQ(counter->steps, c.steps)
            << "frame " << c.frame << " x" << c.frames << " at scale " << c.scale;
    }
}

// A hold stops game time whatever the scale, and does not count as setting it: the scale set
// before or during the hold is in effect again once it is let go.
TEST(Clock, AHoldStopsGameTimeAndGivesBackTheScaleSet) {
    World world;
    auto* counter = world.CreateObject("o")->AddComponent<StepCounter>();
    Clock& clock = world.clock();
    world.Frame(0);
    clock.SetTimeScale(0.5f);
    const int64_t sets = clock.timeScaleSets();
    clock.SetHeld(true);
    EXPECT_EQ(clock.timeScale(), 0.0f);
    EXPECT_EQ(clock.timeScaleSets(), sets);
    const double at = clock.time();
    world.RunFrames(60, kFrame);
    EXPECT_EQ(clock.time(), at);
    EXPECT_EQ(counter->steps, 0);
    clock.SetHeld(false);
    EXPECT_EQ(clock.timeScale(), 0.5f);
    // Steps missed under the hold are not made up: 120 frames at scale 0.5 are one game second,
    // hence 50.
    world.RunFrames(120, kFrame);
    EXPECT_EQ(counter->steps, 50);

    clock.SetHeld(true);
    clock.SetTimeScale(0);  // paused while held: still paused after
    clock.SetHeld(false);
    EXPECT_EQ(clock.timeScale(), 0.0f);
}

TEST(Clock, DeltaTimeInsideStepIsTheFixedStep) {
    World world;
    struct Probe : Component {
        float seen = 0;
        void FixedUpdate() override { seen = world().clock().deltaTime(); }
    };
    auto* p = world.CreateObject("o")->AddComponent<Probe>();
    // A 1/30 s frame is longer than one step. Inside a step deltaTime is the step length, and
    // after the frame it must be the frame length again.
    world.RunFrames(10, 1.0 / 30.0);
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
    EXPECT_NEAR(world.clock().deltaTime(), 1.0 / 30.0, 1e-6);
}

/// A component whose delayed call and routine note the game time at which they ran.
struct Timed : Component {
    std::vector<std::string> log;
    // -1 means not run yet. The times come from unscaledTime, which runs on through a pause, so a
    // pause shows up as a later time.
    double invokedAt = -1, gameResumeAt = -1, realResumeAt = -1;
    void Start() override {
        Invoke("TurnOnVehicleController", 1.0f,
               [this] { invokedAt = world().clock().unscaledTime(); });
        StartRoutine(GameWait());
        StartRoutine(RealWait());
    }
    Routine GameWait() {
        co_await WaitSeconds{1.0};
        gameResumeAt = world().clock().unscaledTime();
    }
    Routine RealWait() {
        co_await WaitRealSeconds{1.0};
        realResumeAt = world().clock().unscaledTime();
    }
};

TEST(Time, DelayedCallsAndRoutinesStandStillAtTimeScaleZeroButRealWaitsDoNot) {
    World world;
    auto* t = world.CreateObject("o")->AddComponent<Timed>();
    world.Frame(kFrame);  // Start at t = 1/60
    EXPECT_EQ(world.PendingInvokes(), std::vector<std::string>{"TurnOnVehicleController"});

    world.clock().SetTimeScale(0);
    world.RunFrames(120);  // two real seconds paused
    EXPECT_LT(t->invokedAt, 0);
    EXPECT_LT(t->gameResumeAt, 0);
    EXPECT_NEAR(t->realResumeAt, 1.0 + kFrame, 1.5 * kFrame) << "real waits ignore the pause";

    // Both waits were requested at 1/60 s for one game second. After 120 paused frames they fall
    // due at 1/60 + 2 + 1 on the unscaled clock; the 61st frame is slack.
    world.clock().SetTimeScale(1);
    world.RunFrames(61);
    EXPECT_NEAR(t->invokedAt, 3.0 + kFrame, 1.5 * kFrame);
    EXPECT_NEAR(t->gameResumeAt, 3.0 + kFrame, 1.5 * kFrame);
    EXPECT_TRUE(world.PendingInvokes().empty());
}

TEST(Time, InvokeCanBeCancelledAndRunsOncePerRequest) {
    World world;
    struct Twice : Component {
        int calls = 0;
        void Start() override {
            Invoke("Release", 1.0f, [this] { ++calls; });
            // A second request under the same name does not replace the first. The 100 that Other
            // would add makes a failed cancel plain in the total.
            Invoke("Release", 1.5f, [this] { ++calls; });
            Invoke("Other", 0.5f, [this] { calls += 100; });
            CancelInvoke("Other");
        }
    };
    auto* c = world.CreateObject("o")->AddComponent<Twice>();
    world.Frame(kFrame);
    EXPECT_TRUE(c->IsInvoking("Release"));
    EXPECT_FALSE(c->IsInvoking("Other"));
    world.RunFrames(60);
    EXPECT_EQ(c->calls, 1);
    world.RunFrames(30);
    EXPECT_EQ(c->calls, 2);
}

TEST(Time, RoutinesAndInvokesEndWithTheirObject) {
    World world;
    struct Looper : Component {
        // Points at a variable of the test, so the count can still be read once the component is
        // destroyed.
        int* ticks;
        explicit Looper(int* t) : ticks(t) {}
        void Start() override {
            StartRoutine(Loop());
            Invoke("Late", 1.0f, [this] { *ticks += 1000; });
        }
        Routine Loop() {
            for (;;) {
                // Counts before it waits, so the frame that runs Start already gives a tick: five
                // frames, five ticks.
                ++*ticks;
                co_await NextFrame{};
            }
        }
    };
    int ticks = 0;
    GameObject* o = world.CreateObject("o");
    o->AddComponent<Looper>(&ticks);
    world.RunFrames(5);
    EXPECT_EQ(ticks, 5);
    o->SetActive(false);  // hiding ends routines
    world.RunFrames(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(world.routineCount(), 0u);
    world.Destroy(o);  // destroying ends delayed calls
    // Two seconds go well past the one-second delay of Late, which would add 1000.
    world.RunFrames(120);
    EXPECT_EQ(ticks, 5);
}

TEST(Time, RoutineThatHidesItsOwnObjectIsSafe) {
    World world;
    struct SelfHider : Component {
        int after = 0;
        void Start() override { StartRoutine(Run()); }
        Routine Run() {
            co_await NextFrame{};
            // Called from inside the running coroutine, so control returns to this body
            // afterwards. Freeing the coroutine frame during the call would leave the body running
            // on freed memory.
            gameObject().SetActive(false);
            co_await NextFrame{};
            ++after;  // never reached: the routine ended with its object
        }
    };
    auto* c = world.CreateObject("o")->AddComponent<SelfHider>();
    world.RunFrames(5);
    EXPECT_EQ(c->after, 0);
    EXPECT_FALSE(c->gameObject().activeSelf());
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 20; ++i) {
        va.push_back(a.Range(50, 100));
        vb.push_back(b.Range(50, 100));
        vc.push_back(c.Range(50, 100));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // The upper bound is exclusive: 50 may be drawn, 100 may not.
    for (int v : va) {
        EXPECT_GE(v, 50);
        EXPECT_LT(v, 100);
    }
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
}

}  // namespace
}  // namespace furrow
