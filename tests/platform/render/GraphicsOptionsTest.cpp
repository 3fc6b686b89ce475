/*
 * Tests the graphics options from plain values up to their use in a world. GraphicsOptions is a
 * value that is copied and compared: ForPreset fills in the picture and takes the window's parts
 * from the options passed in, while Clamped brings numbers into range and works out which preset
 * the parts match. GraphicsSettings holds what a world has applied and reports through two
 * callbacks, one for options taking effect and one for changes worth storing. QualityProbe turns
 * measured frame times into a median, from which a preset is chosen.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/QualityProbe.h"

namespace furrow {
namespace {

TEST(GraphicsOptions, PresetsSetThePictureAndLeaveTheWindowAlone) {
    GraphicsOptions mine;
    mine.vsync = false;
    mine.frameRateCap = 30;
    mine.fullscreen = true;
    mine.showFrameTime = true;
    const GraphicsOptions low = GraphicsOptions::ForPreset(QualityPreset::Low, mine);
    EXPECT_EQ(low.shadows, ShadowQuality::Off);
    EXPECT_EQ(low.renderScalePercent, 50);
    EXPECT_LT(low.particlePercent, 100);
    EXPECT_LT(low.viewDistancePercent, 100);
    EXPECT_FALSE(low.vsync);
    EXPECT_EQ(low.frameRateCap, 30);
    EXPECT_TRUE(low.fullscreen && low.showFrameTime);
    EXPECT_FALSE(low.smoothUiEdges());
    EXPECT_FALSE(low.skyDetail());
    EXPECT_GT(low.mapInterval(), GraphicsOptions::ForPreset(QualityPreset::High).mapInterval());
    // High is the picture the game always drew: a 1024 map and everything at full.
    const GraphicsOptions high = GraphicsOptions::ForPreset(QualityPreset::High, low);
    // High was built on top of low, so these values show that a preset sets the picture itself and
    // does not keep what the passed options held.
    EXPECT_EQ(high.shadowMapSize(), 1024);
    EXPECT_EQ(high.renderScalePercent, 100);
    EXPECT_EQ(high.particlePercent, 100);
    EXPECT_EQ(high.viewDistancePercent, 100);
    EXPECT_TRUE(high.smoothUiEdges() && high.skyDetail());
    EXPECT_TRUE(GraphicsOptions::ForPreset(QualityPreset::Medium).smoothUiEdges());
    EXPECT_EQ(GraphicsOptions{}, GraphicsOptions::ForPreset(QualityPreset::High));
    for (QualityPreset p : {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High})
        EXPECT_EQ(GraphicsOptions::ForPreset(p).MatchingPreset(), p) << GraphicsOptions::Name(p);
}

TEST(GraphicsOptions, OnePartChangedMakesItCustomAndOutOfRangeValuesAreBroughtIn) {
    GraphicsOptions o = GraphicsOptions::ForPreset(QualityPreset::Medium);
    o.shadows = ShadowQuality::High;
    // Assigning a part does not name a preset; Clamped compares the parts with the presets and
    // falls back to Custom when none fits.
    EXPECT_EQ(o.Clamped().preset, QualityPreset::Custom);
    // Back to the preset's own value, it is that preset again.
    o.shadows = ShadowQuality::Low;
    EXPECT_EQ(o.Clamped().preset, QualityPreset::Medium);

    struct Case {
        int scale, particles, view, cap;
        int wantScale, wantParticles, wantView, wantCap;
    };
    // The third row shows the rounding to tens: 74 becomes 70, 36 becomes 40, and 55, half way,
    // goes up to 60. The cap column takes 31 to 30, 144 to 60 and a negative value to 0.
    const Case cases[] = {
        {0, 0, 0, -5, 50, GraphicsOptions::kMinParticles, 50, 0},
        {400, 1000, 101, 144, 100, 100, 100, 60},
        {74, 36, 55, 31, 70, 40, 60, 30},
        {100, 100, 100, 0, 100, 100, 100, 0},
    };
    for (const Case& c : cases) {
        GraphicsOptions in;
        in.renderScalePercent = c.scale;
        in.particlePercent = c.particles;
        in.viewDistancePercent = c.view;
        in.frameRateCap = c.cap;
        const GraphicsOptions out = in.Clamped();
        EXPECT_EQ(out.renderScalePercent, c.wantScale) << c.scale;
        EXPECT_EQ(out.particlePercent, c.wantParticles) << c.particles;
        EXPECT_EQ(out.viewDistancePercent, c.wantView) << c.view;
        EXPECT_EQ(out.frameRateCap, c.wantCap) << c.cap;
    }
}

TEST(GraphicsSettings, ApplyReachesTheWindowAndIsKeptButRestoreIsNotReported) {
    World world;
    GraphicsSettings& settings = GraphicsSettings::Of(world);
    // Two counters keep the callbacks apart: Restore may raise only the first, while a new preset
    // raises both.
    int applied = 0, changed = 0;
    GraphicsOptions last;
    settings.onApply = [&](const GraphicsOptions& o) {
        ++applied;
        last = o;
    };
    settings.onChange = [&](const GraphicsOptions&) { ++changed; };
    GraphicsOptions stored;
    stored.showFrameTime = true;
    stored.renderScalePercent = 7;
    settings.Restore(stored);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(changed, 0) << "what was read from the saved game is not written back";
    EXPECT_EQ(last.renderScalePercent, 50) << "the window gets it in range";
    settings.ApplyPreset(QualityPreset::Low);
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(settings.applied().preset, QualityPreset::Low);
    EXPECT_TRUE(settings.applied().showFrameTime) << "a preset keeps the window's parts";
    // Only the report of a change is checked for the repeated preset; whether onApply runs again
    // is left open.
    settings.ApplyPreset(QualityPreset::Low);
    EXPECT_EQ(changed, 1) << "the same options again change nothing";
}

TEST(QualityProbe, SkipsTheWarmUpAndPicksByTheMedianFrame) {
    struct Case {
        double ms;
        QualityPreset want;
    };
    // A median exactly on a limit gets the lower preset, so High needs a time below kHighMs and
    // Medium one below kMediumMs.
    const Case cases[] = {{4, QualityPreset::High},
                          {QualityProbe::kHighMs, QualityPreset::Medium},
                          {12, QualityPreset::Medium},
                          {QualityProbe::kMediumMs, QualityPreset::Low},
                          {60, QualityPreset::Low}};
    for (const Case& c : cases) {
        QualityProbe probe;
        // Slow first frames (uploads, shader builds) and one hitch must not decide it.
        for (int i = 0; i < QualityProbe::kWarmUpFrames; ++i) EXPECT_FALSE(probe.AddFrame(500));
        // The loop keeps the last answer only, so the probe must be done by the final measured
        // frame, and earlier answers are not checked.
        bool done = false;
        for (int i = 0; i < QualityProbe::kMeasuredFrames; ++i)
            done = probe.AddFrame(i == 3 ? 200 : c.ms);
        EXPECT_TRUE(done);
        // A single hitch shifts a mean but not the median: for four frames of 4 ms and one of 200
        // ms the mean is 43.2 and the median still 4. Counting the 500 ms warm-up frames could
        // spoil the result too.
        EXPECT_DOUBLE_EQ(probe.medianMs(), c.ms);
        EXPECT_EQ(QualityProbe::PresetFor(probe.medianMs()), c.want) << c.ms;
    }
}

}  // namespace
}  // namespace furrow
