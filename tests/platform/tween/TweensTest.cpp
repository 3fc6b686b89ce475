/*
 * Runs a World frame by frame and checks tweened values and completion calls at chosen moments.
 * The frame counts take 60 frames as one second, so a 5 s tween ends on frame 300. Tweens are
 * started through Tweens::Of(world) and advance only while that world runs frames. The tests cover
 * the pace and the end of a tween, killing it, losing its object, and starting one from a callback
 * or from another system. The last one does the same for the looping TweenAnimation component.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace furrow {
namespace {

class TweensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* bar = world.CreateObject("loadingSlider");
        slider = bar->AddComponent<Slider>();
        box = world.CreateObject("box");
    }
    World world;
    // The tests remove these objects through world.Destroy and never delete them.
    Slider* slider = nullptr;
    GameObject* box = nullptr;
};

TEST_F(TweensTest, SliderFillsLinearlyInGameTimeAndCompletesOnce) {
    int completions = 0;
    Tweens::Of(world).SliderValue(*slider, 1, 5, Ease::Linear, [&] { ++completions; });
    world.RunFrames(150);  // 2.5 s
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3);

    world.clock().SetTimeScale(0);
    world.RunFrames(600);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3) << "stands still while the game is paused";
    EXPECT_EQ(completions, 0);

    world.clock().SetTimeScale(1);
    // 150 + 149 = 299 of 300 frames puts the slider just under 1. The next frame must land on 1
    // exactly and report the end, and the 600 paused frames must not have counted.
    world.RunFrames(149);
    EXPECT_LT(slider->value(), 1.0f);
    EXPECT_EQ(completions, 0);
    world.RunFrames(1);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(completions, 1);
    world.RunFrames(120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Of(world).runningCount(), 0u);
}

TEST_F(TweensTest, EasesShapeTheWayButAllArriveAtTheTarget) {
    struct Case {
        Ease ease;
        float atHalf;
    } cases[] = {{Ease::Linear, 0.5f},
                 {Ease::InQuad, 0.25f},
                 {Ease::OutQuad, 0.75f},
                 {Ease::InOutQuad, 0.5f}};
    for (auto c : cases) {
        // The case before left the box at the target, and a tween from there would show no
        // movement.
        box->transform().SetLocalPosition({0, 0, 0});
        Tweens::Of(world).LocalPosition(box->transform(), {0, -0.2f, 8}, 1, c.ease);
        world.RunFrames(30);
        // Half of the one second gives z = 4 for Linear and InOutQuad, 2 for InQuad and 6 for
        // OutQuad.
        EXPECT_NEAR(box->transform().localPosition().z, 8 * c.atHalf, 1e-3) << int(c.ease);
        world.RunFrames(30);
        EXPECT_EQ(box->transform().localPosition(), Vec3(0, -0.2f, 8));
    }
    // At the half InOutQuad equals Linear, so the quarters tell them apart: 2 * 0.25 * 0.25 =
    // 0.125, and its mirror 1 - 0.125 = 0.875.
    EXPECT_NEAR(ApplyEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
    EXPECT_NEAR(ApplyEase(Ease::InOutQuad, 0.75f), 0.875f, 1e-6);
}

TEST_F(TweensTest, TweensOfADestroyedObjectEndSilently) {
    int completions = 0;
    Tweens::Of(world).LocalScale(box->transform(), {0, 0, 0}, 3, Ease::Linear,
                                 [&] { ++completions; });
    Tweens::Of(world).SliderValue(*slider, 1, 3, Ease::Linear, [&] { ++completions; });
    world.RunFrames(60);
    world.Destroy(box);
    world.Destroy(&slider->gameObject());
    // The tweens last 180 frames and 60 have passed, so this runs well beyond the point where they
    // would have completed.
    world.RunFrames(300);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::Of(world).runningCount(), 0u);
}

TEST_F(TweensTest, KillStopsOrFinishesAndCompletionsMayStartTheNextTween) {
    auto& tweens = Tweens::Of(world);
    auto* rect = box->AddComponent<UiRect>();
    int completions = 0;
    TweenId a = tweens.AnchoredPosition(*rect, {100, 0}, 1, Ease::Linear, [&] { ++completions; });
    world.RunFrames(30);
    tweens.Kill(a);
    // Without the kill the tween would end 30 frames into these 60, at x = 100 with one
    // completion.
    world.RunFrames(60);
    EXPECT_NEAR(rect->anchoredPosition.x, 50, 0.01f);
    EXPECT_EQ(completions, 0);

    // A chain: each completion starts the next leg, as the bale pick-up moves do.
    TweenId b = tweens.LocalPosition(box->transform(), {1, 0, 0}, 0.5f, Ease::Linear, [&] {
        ++completions;
        tweens.LocalPosition(box->transform(), {1, 2, 0}, 0.5f, Ease::Linear,
                             [&] { ++completions; });
    });
    EXPECT_TRUE(tweens.IsRunning(b));
    // With true, Kill puts the box at the target and runs the completion before it returns. The
    // second leg is therefore started from inside Kill, and no frame has run yet when the checks
    // below look.
    tweens.Kill(b, true);
    EXPECT_FALSE(tweens.IsRunning(b));
    EXPECT_EQ(box->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(completions, 1);
    world.RunFrames(30);
    EXPECT_EQ(box->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(completions, 2);
}

/// Starts a tween from the input phase, as a click handler run by the pointer does.
struct ClickThatTweens : EngineSystem {
    GameObject* target = nullptr;
    bool done = false;
    void OnInput(World& w) override {
        // OnInput runs again on later frames, and a new tween on each of them would keep starting
        // over from where the object is.
        if (done) return;
        done = true;
        Tweens::Of(w).LocalPosition(target->transform(), {0, 5, 0}, 0.5f);
    }
};
struct IdleSystem : EngineSystem {};

// Nothing asks for Tweens::Of before the click does, so its system joins the world while the world
// is going through its systems.
TEST(Tweens, TheFirstTweenMayBeStartedFromInsideAnotherSystem) {
    World world;
    GameObject* o = world.CreateObject("bale");
    // Enough systems after it that adding one more moves the list under the walk.
    world.AddSystem<ClickThatTweens>()->target = o;
    world.AddSystem<IdleSystem>();
    world.AddSystem<IdleSystem>();
    world.AddSystem<IdleSystem>();
    // The move takes 30 frames; one more leaves room for the frame of the click.
    world.RunFrames(31);
    EXPECT_EQ(o->transform().localPosition(), Vec3(0, 5, 0));
}

TEST(TweenAnimation, LoopsInGameTimeAndPausesWhereItIs) {
    World world;
    GameObject* btn = world.CreateObject("LevelBtn");
    auto* anim = btn->AddComponent<TweenAnimation>();
    anim->from = {1, 1, 1};
    anim->to = {2, 2, 2};
    anim->duration = 1;
    anim->ease = Ease::Linear;
    world.RunFrames(1);   // first frame: Start
    world.RunFrames(90);  // 1.5 s: on the way back, halfway
    // After 1.5 s the scale has gone from 1 to 2 and half of the way back. The tolerance of 0.02
    // allows for one frame, which moves it by 1/60.
    EXPECT_NEAR(btn->transform().localScale().x, 1.5f, 0.02f);
    anim->SetEnabled(false);
    anim->Pause();
    world.RunFrames(30);
    EXPECT_NEAR(btn->transform().localScale().x, 1.5f, 0.02f);
    anim->SetEnabled(true);
    anim->Play();
    // The animation is enabled and playing again here, so only the stopped game clock holds it in
    // place.
    world.clock().SetTimeScale(0);
    world.RunFrames(30);
    EXPECT_NEAR(btn->transform().localScale().x, 1.5f, 0.02f);
}

}  // namespace
}  // namespace furrow
