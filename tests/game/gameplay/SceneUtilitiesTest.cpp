/*
 * Runs small scene components for a known number of frames and checks the transforms and active
 * flags they leave: a camera flight along points, a timed hider, weather effects and a direction
 * arrow. Where start-up matters, the object is kept inactive while its fields are filled and shown
 * afterwards. Settings travel through Prefs and the shared `gc`, so they are written before the
 * component first runs. Speeds and positions are picked so that the expected results can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/ObjectDisabler.h"
#include "game/gameplay/PathFollower.h"
#include "game/gameplay/WeatherController.h"
#include "platform/core/Log.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace furrow {
namespace {

/// Counts the level starts the path follower asks for.
struct PathFixture : test::GameplayFixture {
    GameObject* intro;
    GameObject* path;
    GameObject* cam;
    PathFollower* follower;
    explicit PathFixture(std::vector<Vec3> points) {
        Log::SetQuiet(true);  // no tractor in this fixture: starting the level only logs that
        intro = world.CreateObject("introPath");
        // Hidden while the follower's fields are filled, so the flight cannot start on half-set
        // data; a test begins it by showing this object.
        intro->SetActive(false);
        path = world.CreateObject("pathParent", intro);
        // The follower is handed just the parent, so the order in which the children are made is
        // the order of the path.
        for (size_t i = 0; i < points.size(); ++i)
            world.CreateObject("point." + std::to_string(i), path)
                ->transform()
                .SetPosition(points[i]);
        cam = world.CreateObject("introCamera", intro);
        follower = intro->AddComponent<PathFollower>();
        follower->pathParent = path;
        follower->camera = cam;
        // With frames of 0.02 s this is 50 x 0.02 = 1 unit per step, the distance the tests below
        // count on.
        follower->speed = 50;
        gc->objectivePopUp = world.CreateObject("objectivePopUp");
        gc->objectivePopUp->SetActive(false);
    }
    /// Frames of one physics step each.
    void Steps(int n) { world.RunFrames(n, 0.02); }
};

// The first frame only starts the follower; the flight ends in the one after, since there is no
// further point to aim for.
TEST(PathFollower, ASinglePointEndsInTheFirstStep) {
    PathFixture f({{0, 10, 0}});
    Prefs::SetString("SelectedMode", "farming");
    f.intro->SetActive(true);
    f.Steps(1);  // Start
    EXPECT_TRUE(f.intro->activeSelf());
    f.Steps(1);
    EXPECT_FALSE(f.intro->activeSelf());
    EXPECT_TRUE(f.gc->objectivePopUp->activeSelf()) << "the objective is shown at the end";
}

// The flight ends one move after the last point becomes the target, not on arrival: the camera
// stops at z = 1, not at 100.
TEST(PathFollower, TwoPointsEndAfterOneMoveTowardTheLast) {
    PathFixture f({{0, 10, 0}, {0, 10, 100}});
    f.intro->SetActive(true);
    f.Steps(1);
    EXPECT_EQ(f.cam->transform().position(), Vec3(0, 10, 0));
    f.Steps(1);  // at point 0: the target moves to point 1
    EXPECT_EQ(f.follower->index, 1);
    EXPECT_TRUE(f.intro->activeSelf());
    f.Steps(1);  // one move of 50 m/s x 0.02 s, and the path is over
    EXPECT_FALSE(f.intro->activeSelf());
    EXPECT_NEAR(f.cam->transform().position().z, 1.0f, 1e-4f);
}

// Flies three legs of 10 units at 1 unit per step. The last leg is cut short after one move, so
// the camera ends next to the third point.
TEST(PathFollower, FliesThroughEveryPointInOrder) {
    PathFixture f({{0, 10, 0}, {10, 10, 0}, {10, 10, 10}, {0, 10, 10}});
    f.intro->SetActive(true);
    int lastIndex = 0;
    // The limit of 200 frames only keeps the test from hanging if the flight never ends.
    for (int i = 0; i < 200 && f.intro->activeSelf(); ++i) {
        f.Steps(1);
        EXPECT_GE(f.follower->index, lastIndex);
        lastIndex = f.follower->index;
    }
    EXPECT_FALSE(f.intro->activeSelf());
    EXPECT_EQ(lastIndex, 3);
    // One step is 1 unit; the extra 0.1 allows for rounding.
    EXPECT_LT(Distance(f.cam->transform().position(), {10, 10, 10}), 1.1f)
        << "it reached the second-to-last point and took one step on";
}

// Any key, click or tap skips the flight to its end; the pause keys do not.
TEST(PathFollower, AnyPressButThePauseKeysSkipsToTheEnd) {
    struct Case {
        const char* what;
        // Key::Count stands for "no key" in this table and is never pressed.
        Key key;
        bool click;
        bool skips;
    };
    const Case cases[] = {{"a key", Key::Other, false, true},
                          {"a driving key", Key::Up, false, true},
                          {"a click or tap", Key::Count, true, true},
                          {"Escape", Key::Escape, false, false},
                          {"the pad's Start", Key::PadStart, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At speed 3 a step covers 0.06 units, so the six steps of a case cover at most 0.36. The
        // flight cannot end by itself here, and a hidden intro must come from the skip.
        PathFixture f({{0, 10, 0}, {0, 10, 100}, {0, 10, 200}, {100, 10, 200}});
        f.follower->speed = 3;
        f.intro->SetActive(true);
        f.Steps(3);
        if (c.key != Key::Count) Keys::Current().Press(c.key);
        if (c.click) Pointer::Current().Press(0);
        f.Steps(1);
        // Keys and pointer are reached through Current() and not through the fixture, so a press
        // left standing would reach the next case. BeginFrame follows the release so that this
        // frame's press is cleared as well.
        Keys::Current().ReleaseAll();
        Keys::Current().BeginFrame();
        Pointer::Current().Release(0);
        Pointer::Current().BeginFrame();
        f.Steps(2);
        EXPECT_EQ(f.intro->activeSelf(), !c.skips);
        if (c.skips) {
            // A skip puts the camera on the last point itself, unlike a flight left to run, which
            // stops one step beyond the second-to-last.
            EXPECT_EQ(f.cam->transform().position(), Vec3(100, 10, 200));
        }
    }
}

// The two checks bracket the set time of 1: still shown after 50 frames, hidden by 65. Showing the
// object again has to start a full new countdown.
TEST(ObjectDisabler, HidesItsObjectAfterItsTimeEachTimeItIsShown) {
    test::GameplayFixture f;
    GameObject* o = f.world.CreateObject("fader");
    // Hidden during set-up, so the time is counted from the moment the object is shown.
    o->SetActive(false);
    auto* d = o->AddComponent<ObjectDisabler>();
    d->useTime = true;
    d->time = 1;
    o->SetActive(true);
    f.world.RunFrames(50);
    EXPECT_TRUE(o->activeSelf());
    f.world.RunFrames(15);
    EXPECT_FALSE(o->activeSelf());
    o->SetActive(true);
    f.world.RunFrames(70);
    EXPECT_FALSE(o->activeSelf());

    GameObject* kept = f.world.CreateObject("kept");
    auto* off = kept->AddComponent<ObjectDisabler>();
    // Far shorter than the frames run next, so the object staying visible is due to `useTime` and
    // not to too short a wait.
    off->time = 0.1f;
    f.world.RunFrames(30);
    EXPECT_TRUE(kept->activeSelf()) << "useTime false leaves it shown";
}

// The weather name is matched exactly: "Rainy" is not "rainy" and gets the clear sky without
// effects, while the component still keeps the stored text as it was.
TEST(WeatherController, AppliesSkyAndEffectForEachWeather) {
    struct Case {
        const char* weather;
        // Index into the skybox list filled below: 0 rain, 1 snow, 2 clear.
        size_t sky;
        bool rain, snow;
    };
    const Case cases[] = {{"rainy", 0, true, false},
                          {"snow", 1, false, true},
                          {"sunny", 2, false, false},
                          {"", 2, false, false},
                          {"Rainy", 2, false, false}};
    for (const Case& c : cases) {
        test::GameplayFixture f;
        f.gc->skybox = {Material::Make("rain"), Material::Make("snow"), Material::Make("clear")};
        Prefs::SetString("SelectedWeather", c.weather);
        GameObject* w = f.world.CreateObject("Weather");
        // Kept inactive until its two effect children exist and the weather is stored.
        w->SetActive(false);
        GameObject* rain = f.world.CreateObject("rainParticle", w);
        GameObject* snow = f.world.CreateObject("snowParticle", w);
        auto* wc = w->AddComponent<WeatherController>();
        wc->rainParticle = wc->snowParticle = nullptr;  // scene data is replaced by the children
        w->SetActive(true);
        f.world.Frame(1.0 / 60);
        EXPECT_EQ(RenderSettings::Of(f.world).skybox(), f.gc->skybox[c.sky]) << c.weather;
        EXPECT_EQ(rain->activeSelf(), c.rain) << c.weather;
        EXPECT_EQ(snow->activeSelf(), c.snow) << c.weather;
        EXPECT_EQ(wc->Weather, c.weather);
    }
}

// Without a target the rotation stays untouched. With the target at x = -20 and the arrow at the
// origin, forward must become (-1, 0, 0).
TEST(ArrowDir, TurnsTowardItsTargetAndHoldsWithoutOne) {
    test::GameplayFixture f;
    GameObject* arrow = f.world.CreateObject("arrow");
    auto* a = arrow->AddComponent<ArrowDir>();
    f.world.Frame(1.0 / 60);
    EXPECT_EQ(arrow->transform().rotation(), Quat::Identity());
    GameObject* target = f.world.CreateObject("target");
    target->transform().SetPosition({-20, 0, 0});
    a->target = target;
    f.world.Frame(1.0 / 60);
    const Vec3 fwd = arrow->transform().forward();
    EXPECT_NEAR(fwd.x, -1, 1e-4f);
    EXPECT_NEAR(fwd.z, 0, 1e-4f);
}

// Seen by a camera behind it at its own height, a level arrow would show only its edge: facing
// the camera it shows its face, pointing left for a target on the left and up for one ahead.
TEST(ArrowDir, FacingTheCameraItShowsItsFaceAndPointsTheWayOnScreen) {
    test::GameplayFixture f;
    f.gc->vehicleCamera = f.world.CreateObject("vehicleCamera");
    f.gc->vehicleCamera->transform().SetPosition({0, 4, -10});  // behind, looking along +z
    GameObject* arrow = f.world.CreateObject("arrow");
    arrow->transform().SetPosition({0, 4, 0});
    auto* a = arrow->AddComponent<ArrowDir>();
    a->faceCamera = true;
    a->target = f.world.CreateObject("target");
    f.world.Frame(1.0 / 60);
    f.gc->vehicleCamera->SetActive(true);  // the level has started: the follow camera is on
    struct Case {
        // The camera looks along +z, so world x and y are also right and up on screen, and the
        // expected direction can be given in world axes.
        Vec3 target, screenWay;
    };
    const Case cases[] = {
        {{-30, 0, 5}, {-1, 0, 0}},  // to the left
        {{0, 0, 60}, {0, 1, 0}},    // straight ahead: up on screen
        {{25, 0, -2}, {1, 0, 0}},   // to the right
    };
    for (const Case& c : cases) {
        a->target->transform().SetPosition(c.target);
        f.world.Frame(1.0 / 60);
        // The arrow's up axis is the normal of its face. The camera is at the same height and 10
        // behind, so facing it means pointing along (0, 0, -1).
        const Vec3 face = arrow->transform().up();
        EXPECT_GT(Dot(face, Vec3{0, 0, -1}), 0.99f) << "faces the camera";
        // Leaves room for targets that are not exactly sideways: (-30, 0, 5) points left with a
        // share of about 0.986.
        EXPECT_GT(Dot(arrow->transform().forward(), c.screenWay), 0.95f);
    }
    f.gc->vehicleCamera->SetActive(false);  // no camera: straight at the target, as before
    f.world.Frame(1.0 / 60);
    // The target is still the one of the last case: (25, 0, -2) minus the arrow's (0, 4, 0) gives
    // (25, -4, -2).
    EXPECT_GT(Dot(arrow->transform().forward(), Vec3{25, -4, -2}.Normalized()), 0.999f);
}

}  // namespace
}  // namespace furrow
