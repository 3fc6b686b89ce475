#include <gtest/gtest.h>

#include "platform/render/AdaptiveQuality.h"

namespace furrow {
namespace {

/// Feeds `frames` frames of `ms` each.
void Feed(AdaptiveQuality& q, double ms, int frames) {
    for (int i = 0; i < frames; ++i) q.AddFrame(ms);
}

TEST(AdaptiveQuality, TakesLeversOneAtATimeAndGivesThemBackInReverse) {
    AdaptiveQuality::Settings s;
    s.framesPerDecision = 10;
    AdaptiveQuality q(s);
    Feed(q, 10, 100);
    EXPECT_EQ(q.scale(), 1.0f) << "within budget nothing changes";
    EXPECT_EQ(q.shadowInterval(), 1);

    // Slow frames: shadows every other frame first, then one big step below full scale, then
    // small steps down to the floor.
    q = AdaptiveQuality(s);
    Feed(q, 30, 10);
    EXPECT_EQ(q.shadowInterval(), 2);
    EXPECT_EQ(q.scale(), 1.0f);
    Feed(q, 30, 10);
    EXPECT_FLOAT_EQ(q.scale(), 0.8f);
    Feed(q, 30, 10);
    EXPECT_FLOAT_EQ(q.scale(), 0.72f);
    Feed(q, 30, 200);
    EXPECT_FLOAT_EQ(q.scale(), s.minScale) << "never below the floor";

    // Fast again: the scale climbs first, jumps the last stretch to full, then shadows return.
    Feed(q, 1, 10);
    EXPECT_FLOAT_EQ(q.scale(), 0.54f);
    EXPECT_EQ(q.shadowInterval(), 2);
    int guard = 0;
    while (q.scale() < 1.0f && ++guard < 100) {
        const float before = q.scale();
        Feed(q, 1, 10);
        EXPECT_TRUE(q.scale() == 1.0f || q.scale() <= 0.8f + 1e-4f)
            << "no scale just below full, where the stretch costs more than it saves (was "
            << before << ")";
    }
    EXPECT_EQ(q.scale(), 1.0f);
    EXPECT_EQ(q.shadowInterval(), 2);
    Feed(q, 1, 10);
    EXPECT_EQ(q.shadowInterval(), 1);

    // Between the two thresholds it holds still.
    Feed(q, s.budgetMs * 0.9, 100);
    EXPECT_EQ(q.scale(), 1.0f);
    EXPECT_EQ(q.shadowInterval(), 1);
}

TEST(AdaptiveQuality, OneSlowFrameIsNotEnoughToChangeAnything) {
    AdaptiveQuality::Settings s;
    s.framesPerDecision = 10;
    AdaptiveQuality q(s);
    Feed(q, 10, 30);
    q.AddFrame(80);  // a hitch: a scene loading, say
    Feed(q, 10, 9);
    EXPECT_EQ(q.shadowInterval(), 1);
    EXPECT_EQ(q.scale(), 1.0f);
}

}  // namespace
}  // namespace furrow
