#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SkyCells.h"

namespace furrow {
namespace {

int CellsIn(const std::vector<SkyCellRun>& runs) {
    int n = 0;
    for (const SkyCellRun& r : runs) n += r.count;
    return n;
}

/// The inverse the sky is drawn with: projection times the camera's rotation alone.
Mat4 SkyInverse(float pitchDeg, float rollDeg = 0) {
    Quat rot = Quat::Euler(pitchDeg, 0, rollDeg);
    Mat4 view = Mat4::View({0, 0, 0}, rot);
    return (Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000) * view).Inverse();
}

TEST(SkyCells, OnlyCellsThatReachAboveTheHorizonAreDrawn) {
    const int grid = 16;
    // Level view: the upper half and the row the horizon crosses, never the bottom rows.
    auto level = SkyCellRuns(SkyInverse(0), grid);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.back().first + level.back().count, grid * grid) << "the top row is sky";
    EXPECT_GE(level.front().first, (grid / 2 - 1) * grid) << "nothing well below the horizon";
    EXPECT_LE(CellsIn(level), grid * (grid / 2 + 1));
    for (const SkyCellRun& r : level) EXPECT_EQ(r.count, grid) << "a level horizon spans rows";

    // Looking down at the ground: a chase view shows a thin band; straight down shows none.
    EXPECT_LT(CellsIn(SkyCellRuns(SkyInverse(25), grid)), CellsIn(level));
    EXPECT_TRUE(SkyCellRuns(SkyInverse(90), grid).empty());
    // Looking up: all sky.
    EXPECT_EQ(CellsIn(SkyCellRuns(SkyInverse(-60), grid)), grid * grid);

    // A rolled view tilts the horizon: rows are cut into shorter runs, one per row.
    auto rolled = SkyCellRuns(SkyInverse(0, 30), grid);
    bool shortRun = false;
    for (size_t i = 0; i < rolled.size(); ++i) {
        if (rolled[i].count < grid) shortRun = true;
        if (i > 0) {
            EXPECT_GT(rolled[i].first / grid, rolled[i - 1].first / grid);
        }
    }
    EXPECT_TRUE(shortRun);
}

}  // namespace
}  // namespace furrow
