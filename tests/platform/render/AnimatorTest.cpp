/*
 * Tests the animator and the particle system by moving time forward in known steps and looking at
 * the poses and particles that result. The animator tests share a small object tree with one state
 * that ends and one that loops, and advance it with World::RunFrames, so poses follow the world's
 * clock. The particle tests mostly call Simulate themselves, with a time step, a camera position
 * and sometimes a density, because world frames make no particles in a headless run. Expected
 * counts come from rate times time, held down by the particle limit.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace furrow {
namespace {

/// A trolley whose lid opens in one second and whose roller spins while it works.
struct Trolley {
    World world;
    GameObject* root;
    GameObject* lid;
    GameObject* roller;
    Animator* anim;
    Trolley() {
        root = world.CreateObject("Trolley");
        lid = world.CreateObject("Lid", world.CreateObject("Body", root));
        roller = world.CreateObject("Roller", root);
        anim = root->AddComponent<Animator>();
        AnimationState open;
        open.name = "TrollyOpen";
        // A track finds its part by the path below the animator's object, here through Body. Each
        // key holds a time, a position and Euler angles, so within one second the lid rises from 1
        // to 1.5 and turns -90 degrees about x.
        open.tracks.push_back(
            {"Body/Lid", {{0, {0, 1, 0}, {0, 0, 0}}, {1, {0, 1.5f, 0}, {-90, 0, 0}}}});
        anim->AddState(open);
        AnimationState work;
        work.name = "Working";
        work.loop = true;
        work.length = 1;
        AnimationTrack spin;
        spin.part = "Roller";
        spin.spinDegreesPerSecond = 90;
        work.tracks.push_back(spin);
        anim->AddState(work);
    }
};

TEST(Animator, PlaysANamedStateOnItsPartsInGameTime) {
    Trolley t;
    t.anim->Play("TrollyOpen");
    EXPECT_EQ(t.anim->currentState(), "TrollyOpen");
    EXPECT_FLOAT_EQ(t.lid->transform().localPosition().y, 1.0f)
        << "starts from its first key at once";
    t.world.RunFrames(30);  // half a second
    // Half a second is half way between the two keys, so y is 1 + 0.5 * 0.5 = 1.25. One frame
    // moves the lid by about 0.008, so the tolerance allows for a frame or two.
    EXPECT_NEAR(t.lid->transform().localPosition().y, 1.25f, 0.02f);
    EXPECT_TRUE(t.anim->isPlaying());
    // Behind the pause screen time stands still, and so does the lid.
    t.world.clock().SetTimeScale(0);
    t.world.RunFrames(30);
    EXPECT_NEAR(t.lid->transform().localPosition().y, 1.25f, 0.02f);
    t.world.clock().SetTimeScale(1);
    // Half a second was played before the pause, so one more second runs well past the last key at
    // 1 s.
    t.world.RunFrames(60);
    EXPECT_FALSE(t.anim->isPlaying());
    EXPECT_FLOAT_EQ(t.lid->transform().localPosition().y, 1.5f)
        << "a finished state holds its end pose";
    EXPECT_NEAR(Angle(t.lid->transform().localRotation(), Quat::Euler(-90, 0, 0)), 0.0f, 0.5f);
}

TEST(Animator, ReplayKeepsARunningStateAndUnknownNamesChangeNothing) {
    Trolley t;
    t.anim->Play("TrollyOpen");
    t.world.RunFrames(30);
    t.anim->Play("TrollyOpen");  // asked again every frame by game code: it must not restart
    // About 0.5 s has been played by now, while a restart would have put the time back to 0.
    EXPECT_GT(t.anim->stateTime(), 0.4f);
    const float timeBefore = t.anim->stateTime();
    const float lidBefore = t.lid->transform().localPosition().y;
    t.anim->Play("Fly");
    t.anim->Snap("Fly");
    EXPECT_FALSE(t.anim->HasState("Fly"));
    EXPECT_EQ(t.anim->currentState(), "TrollyOpen");
    EXPECT_FLOAT_EQ(t.anim->stateTime(), timeBefore);
    EXPECT_FLOAT_EQ(t.lid->transform().localPosition().y, lidBefore);
    // Six frames are 0.1 s and lift the lid by about 0.05, enough to show that the unknown names
    // did not stop the state.
    t.world.RunFrames(6);
    EXPECT_GT(t.anim->stateTime(), timeBefore) << "the running state went on";
    EXPECT_GT(t.lid->transform().localPosition().y, lidBefore);

    t.anim->Play("Working");
    t.world.RunFrames(60);
    EXPECT_TRUE(t.anim->isPlaying()) << "looping states never finish";
    // One second at 90 degrees a second is a quarter turn. A frame turns the roller by 1.5
    // degrees, so the tolerance allows for one frame more or less.
    EXPECT_NEAR(Angle(t.roller->transform().localRotation(), Quat::AngleAxis(90, Vec3::Right())),
                0.0f, 2.0f);
    // Snap puts the part in the end pose at once: no frame runs between this call and the check.
    t.anim->Snap("TrollyOpen");
    EXPECT_FLOAT_EQ(t.lid->transform().localPosition().y, 1.5f);
}

TEST(Animator, BlendInGlidesFromWhereThePartIsAndPlayOnEnableRestartsAMarker) {
    Trolley t;
    AnimationState close;
    close.name = "CloseMachine";
    close.blendIn = 1;  // one target pose, reached by gliding from wherever the lid is
    close.tracks.push_back({"Body/Lid", {{0, {0, 0, 0}, {0, 0, 0}}}});
    t.anim->AddState(close);
    t.anim->Snap("TrollyOpen");
    t.anim->Play("CloseMachine");
    EXPECT_FLOAT_EQ(t.lid->transform().localPosition().y, 1.5f) << "no jump when it starts";
    t.world.RunFrames(30);
    const float half = t.lid->transform().localPosition().y;
    EXPECT_GT(half, 0.0f);
    // An even glide from 1.5 to 0 would be at 0.75 by now. The wide bounds leave the exact curve
    // of the glide open.
    EXPECT_LT(half, 1.0f);
    EXPECT_TRUE(t.anim->isPlaying()) << "a state of one key lasts as long as its glide";
    // Together with the 30 frames before, this makes about 1.17 s, past the end of the one-second
    // glide.
    t.world.RunFrames(40);
    EXPECT_FALSE(t.anim->isPlaying());
    EXPECT_NEAR(t.lid->transform().localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(Angle(t.lid->transform().localRotation(), Quat::Identity()), 0.0f, 0.5f);

    t.anim->playOnEnable = "Working";
    t.anim->Play("TrollyOpen");
    // Hiding and showing the root in the middle of TrollyOpen must drop that state and start the
    // one named in playOnEnable from time 0.
    t.root->SetActive(false);
    t.root->SetActive(true);
    EXPECT_EQ(t.anim->currentState(), "Working");
    EXPECT_FLOAT_EQ(t.anim->stateTime(), 0.0f);
}

TEST(ParticleSystem, DensityThinsTheEmissionAndTheLimitAlike) {
    World world;
    ParticleSettings rain;
    rain.rate = 600;
    rain.lifetime = 10;
    rain.maxParticles = 400;
    // Each call builds a new particle system, so counts do not add up from one check to the next.
    // The lifetime of 10 s is longer than the longest run, so no particle dies of age, and below
    // the limit the count is rate * time * density: 600 * 0.5 = 300, or 90 at a density of 0.3.
    auto count = [&](float density, float seconds) {
        auto* ps = world.CreateObject("Rain")->AddComponent<ParticleSystem>(rain);
        for (int i = 0; i < int(seconds * 60); ++i) ps->Simulate(1.0f / 60, {}, density);
        return ps->particles().size();
    };
    EXPECT_NEAR(double(count(1, 0.5f)), 300, 2);
    EXPECT_NEAR(double(count(0.3f, 0.5f)), 90, 2) << "a third of the rate";
    // Five seconds would emit 3000 particles, or 900 at a density of 0.3, so here the limits
    // decide: 400, and 400 * 0.3 = 120.
    EXPECT_EQ(count(1, 5), 400u);
    EXPECT_EQ(count(0.3f, 5), 120u) << "and a third of the limit";
    EXPECT_EQ(count(0, 1), 0u);
}

TEST(ParticleSystem, PlayStopAndBurstsThatEndByThemselves) {
    World world;
    GameObject* o = world.CreateObject("Burst");
    ParticleSettings burst;
    burst.rate = 320;
    burst.lifetime = 3;
    burst.maxParticles = 900;
    auto* ps = o->AddComponent<ParticleSystem>(burst);
    ps->looping = false;
    ps->duration = 1.2f;
    EXPECT_TRUE(ps->isPlaying()) << "plays when shown";
    world.RunFrames(30);
    EXPECT_TRUE(ps->particles().empty()) << "headless, nothing is simulated";
    // The two runs make 1.5 s, past the duration of 1.2 s. The playing time has to run on in a
    // headless world even though no particles are made.
    world.RunFrames(60);
    EXPECT_FALSE(ps->isPlaying()) << "a burst stops after its duration";
    ps->Play();
    ps->Simulate(0.5f, {});
    size_t n = ps->particles().size();
    // Half a second at a rate of 320 is about 160 particles. None is old enough to die, and the
    // limit of 900 is far off.
    EXPECT_GT(n, 100u);
    ps->Stop();
    ps->Simulate(0.1f, {});
    EXPECT_LE(ps->particles().size(), n) << "stopped: no new particles, the old ones live out";
    // Hiding goes further than Stop: the particles still alive are removed at once.
    o->SetActive(false);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, AColourListIsDrawnFromAndOtherwiseColoursBlend) {
    World world;
    ParticleSettings listed;
    listed.rate = 1000;
    listed.colors = {Color::Hex(0xFF0000), Color::Hex(0x0000FF)};
    auto* ps = world.CreateObject("Listed")->AddComponent<ParticleSystem>(listed);
    ps->Simulate(0.2f, {});
    ASSERT_GT(ps->particles().size(), 100u);
    int red = 0;
    for (const Particle& p : ps->particles()) {
        ASSERT_TRUE(p.color == listed.colors[0] || p.color == listed.colors[1]);
        red += p.color == listed.colors[0];
    }
    // About 200 particles are emitted, so an even draw gives around 100 of each colour. Asking for
    // more than 20 of each leaves ample room for chance.
    EXPECT_GT(red, 20) << "both colours are used";
    EXPECT_LT(red, int(ps->particles().size()) - 20);

    ParticleSettings blended;
    blended.rate = 1000;
    blended.color = Color(0, 0, 0);
    blended.colorB = Color(1, 1, 1);
    auto* grey = world.CreateObject("Blended")->AddComponent<ParticleSystem>(blended);
    grey->Simulate(0.2f, {});
    for (const Particle& p : grey->particles()) {
        ASSERT_GE(p.color.r, 0.0f);
        ASSERT_LE(p.color.r, 1.0f);
        // Equal red and green mean that one blend factor serves both channels. A factor drawn for
        // each channel would give tinted colours between black and white.
        ASSERT_FLOAT_EQ(p.color.r, p.color.g) << "a blend along the line between the two";
    }
}

TEST(ParticleSystem, WeatherStartsFullAndStaysAroundTheCameraWithinItsCap) {
    World world;
    ParticleSettings weather;
    weather.rate = 2200;
    weather.lifetime = 1.3f;
    weather.speed = 17;
    weather.direction = {0, -1, 0};
    weather.gravity = {};
    weather.area = {44, 24, 44};
    weather.followCamera = true;
    weather.prewarm = true;
    weather.maxParticles = 3000;
    auto* rain = world.CreateObject("Rain")->AddComponent<ParticleSystem>(weather);
    rain->Simulate(1.0f / 60, {0, 0, 0});
    // Emission alone would add about 37 particles in this step (2200 / 60), so more than 1000 can
    // only come from the prewarm. A steady fall holds about 2200 * 1.3 = 2860, just under the cap
    // of 3000.
    EXPECT_GT(rain->particles().size(), 1000u) << "rain is falling from the first frame";
    EXPECT_LE(int(rain->particles().size()), rain->settings.maxParticles);
    Vec3 cam{500, 0, 500};
    // The camera has jumped far away, and these 30 frames last 0.5 s, less than the lifetime of
    // 1.3 s. Particles left at the old place would still be alive and fail the check, which allows
    // half the area, 22, plus 1 on either side.
    for (int i = 0; i < 30; ++i) rain->Simulate(1.0f / 60, cam);
    for (const Particle& p : rain->particles()) {
        ASSERT_LE(std::fabs(p.position.x - cam.x), rain->settings.area.x * 0.5f + 1);
        ASSERT_LE(std::fabs(p.position.z - cam.z), rain->settings.area.z * 0.5f + 1);
    }
}

}  // namespace
}  // namespace furrow
