/*
 * Checks when the loading screen hands over to the next scene: not before its bar is full, and not
 * before the load itself is done. The fixture registers two small scenes and simulates a load
 * time; a test sets the scene name, then shows the screen, which starts the loading, and steps
 * frames until the active scene changes.
 */
#include <gtest/gtest.h>

#include "game/flow/Loading.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"

namespace furrow {
namespace {

struct LoadingFixture {
    World world;
    Loading* loading;
    Slider* bar;
    GameObject* screen;
    explicit LoadingFixture(double loadSeconds) {
        world.scenes().Register("From", [](World& w) { w.CreateObject("old"); });
        world.scenes().Register("GamePlay", [](World& w) { w.CreateObject("new"); });
        world.scenes().LoadScene("From");
        world.scenes().SetSimulatedLoadSeconds(loadSeconds);
        screen = world.CreateObject("loadingPanel");
        // Hidden before Loading is added, so that each test can set sceneName first and start the
        // work by showing the screen.
        screen->SetActive(false);
        bar = world.CreateObject("loadingSlider", screen)->AddComponent<Slider>();
        loading = screen->AddComponent<Loading>();
        loading->loadingSlider = bar;
        loading->panel = world.CreateObject("panel", screen);
        loading->panel->SetActive(false);
    }
    bool switched() { return world.scenes().activeSceneName() == "GamePlay"; }
    /// Frames until the scene switches; -1 if not within `limit` seconds.
    double SecondsToSwitch(double limit = 30) {
        // The default limit of 30 seconds gives 1800 frames; a switch at frame 300 returns 5.0.
        for (int i = 1; i <= int(limit * 60); ++i) {
            world.Frame(1.0 / 60);
            if (switched()) return i / 60.0;
        }
        return -1;
    }
};

TEST(Loading, AFastLoadStillWaitsForTheFullBar) {
    LoadingFixture f(0.2);
    f.loading->sceneName = "GamePlay";
    f.screen->SetActive(true);
    EXPECT_TRUE(f.loading->panel->activeSelf());
    EXPECT_FALSE(f.loading->isDelay_Com);
    const double t = f.SecondsToSwitch();
    EXPECT_NEAR(t, 5.0, 0.05);
}

TEST(Loading, ASlowLoadSwitchesAsSoonAsItReachesNineTenths) {
    LoadingFixture f(8);
    f.loading->sceneName = "GamePlay";
    f.screen->SetActive(true);
    const double t = f.SecondsToSwitch();
    EXPECT_NEAR(t, 8.0, 0.05);
}

TEST(Loading, TheBarStandsStillWhileTimeIsStopped) {
    LoadingFixture f(0);
    f.loading->sceneName = "GamePlay";
    f.screen->SetActive(true);
    f.world.clock().SetTimeScale(0);
    // Two seconds of frames at time scale 0 must leave no trace: the full five seconds are still
    // due after the clock resumes.
    f.world.RunFrames(120);
    EXPECT_FALSE(f.switched());
    EXPECT_FLOAT_EQ(f.bar->value(), 0);
    f.world.clock().SetTimeScale(1);
    EXPECT_NEAR(f.SecondsToSwitch(), 5.0, 0.05);
}

}  // namespace
}  // namespace furrow
