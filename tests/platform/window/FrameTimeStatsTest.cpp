#include <gtest/gtest.h>

#include "platform/window/FrameTimeStats.h"

namespace furrow {
namespace {

// The overlay's figures: the mean over the last frames kept, the slowest of them, and the line
// players read.
TEST(FrameTimeStats, MeanAndWorstOverTheLastFramesKept) {
    FrameTimeStats stats;
    EXPECT_EQ(stats.fps(), 0);
    EXPECT_EQ(stats.Line(0), "0 fps  0.0 ms (max 0.0)  draws 0");
    stats.Add(0.050);  // a stall long ago
    for (size_t i = 0; i + 1 < FrameTimeStats::kFrames; ++i) stats.Add(1.0 / 60);
    EXPECT_NEAR(stats.worstMs(), 50, 1e-9);
    stats.Add(0);  // ignored
    stats.Add(-1);
    EXPECT_EQ(stats.count(), FrameTimeStats::kFrames);
    stats.Add(1.0 / 60);  // the stall falls out of the window
    EXPECT_NEAR(stats.meanMs(), 1000.0 / 60, 1e-9);
    EXPECT_NEAR(stats.worstMs(), 1000.0 / 60, 1e-9);
    EXPECT_EQ(stats.Line(143), "60 fps  16.7 ms (max 16.7)  draws 143");
}

}  // namespace
}  // namespace furrow
