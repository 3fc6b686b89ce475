// The frame-rate cap, fed frame start times (no sleeping): fast frames are held to the rate on
// average, frames the display already paces are never held, and a slow frame is not followed
// by a burst.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/FramePacer.h"

namespace furrow {
namespace {

/// Runs `frames` frames of `work` seconds each, every one starting after the pacer's wait plus
/// `oversleep` (a sleep is never exact); the frame rate that results, and the longest wait.
struct Paced {
    double rate = 0, longestWait = 0;
};
Paced PlayFrames(FramePacer& pacer, int frames, double work, double oversleep = 0) {
    double now = 0, first = 0;
    Paced p;
    for (int i = 0; i < frames; ++i) {
        const double wait = pacer.Wait(now);
        p.longestWait = std::max(p.longestWait, wait);
        now += wait > 0 ? wait + oversleep : 0;
        if (i == 0) first = now;
        now += work;
    }
    p.rate = (frames - 1) / (now - work - first);
    return p;
}

TEST(FramePacer, HoldsFastFramesToTheRateOnAverage) {
    struct Case {
        double rate, work, oversleep;
    };
    for (const Case& c : {Case{60, 0.001, 0}, Case{60, 0.001, 0.0003}, Case{60, 0.012, 0.0001},
                          Case{144, 0.002, 0.0001}, Case{30, 0.0, 0.001}}) {
        FramePacer pacer(c.rate);
        const Paced p = PlayFrames(pacer, 600, c.work, c.oversleep);
        EXPECT_NEAR(p.rate, c.rate, c.rate * 0.01) << c.rate << " Hz, " << c.work << " s of work";
    }
}

TEST(FramePacer, NeverHoldsFramesTheDisplayAlreadyPaces) {
    // The swap waits for the screen, so frames arrive a refresh apart, a little faster or
    // slower than the rate the display reports, or take longer than a refresh.
    for (double interval : {1 / 60.0, 1 / 60.02, 1 / 59.94, 1 / 45.0, 0.2}) {
        FramePacer pacer(60);
        EXPECT_EQ(PlayFrames(pacer, 6000, interval).longestWait, 0) << interval;
    }
}

TEST(FramePacer, ASlowFrameIsNotMadeUpForByABurst) {
    FramePacer pacer(60);
    double now = 0;
    for (int i = 0; i < 10; ++i) now += pacer.Wait(now) + 0.001;
    now += 0.5;  // a stall
    // The next frames are a period apart again from the stall on.
    EXPECT_EQ(pacer.Wait(now), 0);
    now += 0.001;
    EXPECT_NEAR(pacer.Wait(now), 1 / 60.0 - 0.001, 1e-9);
}

TEST(FramePacer, NoRateNoCap) {
    for (double rate : {0.0, -1.0}) {
        FramePacer pacer(rate);
        EXPECT_EQ(PlayFrames(pacer, 100, 0.0001).longestWait, 0);
        EXPECT_EQ(pacer.rate(), 0);
    }
}

}  // namespace
}  // namespace furrow
