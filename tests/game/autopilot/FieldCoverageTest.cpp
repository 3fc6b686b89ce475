#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/autopilot/FieldCoverage.h"

namespace furrow {
namespace {

struct Field {
    const char* name;
    int cellsX, cellsZ;
    float cellSize, yaw;
    FieldCoverage::Tool tool;
};

std::vector<Vec3> Cells(const Field& f) {
    std::vector<Vec3> out;
    for (int z = 0; z < f.cellsZ; ++z)
        for (int x = 0; x < f.cellsX; ++x)
            out.push_back({f.cellSize * (float(x) - 0.5f * float(f.cellsX - 1)), 0,
                           f.cellSize * (float(z) - 0.5f * float(f.cellsZ - 1))});
    return out;
}

/// Drives the course's passes exactly and returns, per cell, whether the tool's box (narrowed by
/// `slack` on each side, as if the vehicle strayed that far) overlapped the cell's trigger.
std::vector<bool> Swept(const std::vector<CoursePoint>& course, const std::vector<Vec3>& cells,
                        const Field& f, const Vec3& origin, const Quat& rot, float slack) {
    std::vector<bool> hit(cells.size(), false);
    const float cellHalf = 0.45f * f.cellSize, toolHalf = f.tool.width / 2 - slack, depth = 0.6f;
    for (size_t i = 0; i + 1 < course.size(); ++i) {
        if (!course[i].working || !course[i + 1].working) continue;
        const Vec3 a = rot.Inverse() * (course[i].position - origin);
        const Vec3 b = rot.Inverse() * (course[i + 1].position - origin);
        const Vec3 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.z * d.z);
        if (len < 1e-3f) continue;
        const Vec3 h = d / len;
        for (float s = 0; s <= len; s += 0.2f) {
            const Vec3 tool = a + h * (s + f.tool.reach);
            // Passes run along a cell axis, so the tool's box is axis-aligned in the field.
            const bool alongZ = std::fabs(h.z) > 0.5f;
            const float hx = alongZ ? toolHalf : depth, hz = alongZ ? depth : toolHalf;
            for (size_t c = 0; c < cells.size(); ++c)
                if (std::fabs(tool.x - cells[c].x) < hx + cellHalf &&
                    std::fabs(tool.z - cells[c].z) < hz + cellHalf)
                    hit[c] = true;
        }
    }
    return hit;
}

float CircumRadius(const Vec3& a, const Vec3& b, const Vec3& c) {
    const float ab = Distance(a, b), bc = Distance(b, c), ca = Distance(c, a);
    const float cross = std::fabs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x));
    return cross < 1e-6f ? 1e9f : ab * bc * ca / (2 * cross);
}

const Field kFields[] = {
    {"rigid cutter, 8 x 8", 8, 8, 3, 0, {2.6f, -2.5f}},
    {"towed tanker, 10 x 12, turned 30 degrees", 10, 12, 3, 30, {2.6f, -5}},
    {"passes along x on a wide field", 12, 8, 3, 0, {2.6f, -3}},
    {"picker on a strip of ten piles", 1, 10, 6, 0, {2.6f, -6}},
    {"harvester header ahead, 10 x 10", 10, 10, 3, 90, {5, 4}},
    {"narrow tool, one column a pass", 5, 6, 3, 0, {1.2f, -2}},
};

/// The planning a new player's field work uses: each pass beside the last, overlapping more, the
/// tool driven further past the field before a turn.
FieldCoverage::Settings NewPlayerSettings() {
    FieldCoverage::Settings s;
    s.skipOrder = false;
    s.tolerance = 1.2f;
    s.overrun = 4.5f;
    return s;
}

// Every cell is touched by a pass even with the vehicle off the line by most of the tolerance,
// and every turn is one the vehicle can drive: in skip order and pass beside pass alike.
TEST(FieldCoverage, PassesTouchEveryCellAndTurnsKeepTheVehiclesRadius) {
    for (const FieldCoverage::Settings& settings : {FieldCoverage::Settings(), NewPlayerSettings()})
        for (const Field& f : kFields) {
            SCOPED_TRACE(settings.skipOrder ? "skip order" : "pass beside pass");
            const Vec3 origin{40, 0, -20};
            const Quat rot = Quat::AngleAxis(f.yaw, Vec3::Up());
            FieldCoverage plan(origin, rot, f.cellSize);
            const std::vector<Vec3> cells = Cells(f);
            const std::vector<CoursePoint> course =
                plan.Plan(cells, origin + Vec3{0, 0, -80}, f.tool, settings);
            ASSERT_GE(course.size(), 2u) << f.name;
            const std::vector<bool> hit =
                Swept(course, cells, f, origin, rot, settings.tolerance * 0.8f);
            for (size_t c = 0; c < cells.size(); ++c)
                EXPECT_TRUE(hit[c]) << f.name << ": cell " << c << " is never touched";
            for (size_t i = 1; i + 1 < course.size(); ++i) {
                if (course[i].working) continue;
                EXPECT_GE(CircumRadius(course[i - 1].position, course[i].position,
                                       course[i + 1].position),
                          settings.minTurnRadius * 0.95f)
                    << f.name << ": point " << i;
                EXPECT_EQ(course[i].kmh, settings.turnKmh);
            }
            // No more passes than the tool's width needs.
            int passes = 0;
            for (size_t i = 0; i + 1 < course.size(); ++i)
                passes += course[i].working && course[i + 1].working;
            const int columns = std::max(f.cellsX, f.cellsZ) == f.cellsZ ? f.cellsX : f.cellsZ;
            const int per = plan.CellsPerPass(f.tool, settings);
            EXPECT_EQ(passes, (columns + per - 1) / per) << f.name;
        }
}

// Without the skip order each pass lies next to the one before, across the field in one sweep,
// and each pass runs on past the last cell by the overrun before its turn.
TEST(FieldCoverage, PassBesidePassSweepsAcrossAndRunsPastTheField) {
    const Field f = kFields[0];
    FieldCoverage plan({}, Quat::Identity(), f.cellSize);
    struct Passes {
        std::vector<float> x;
        float endZ = 0;  // how far out the furthest pass ends
    };
    auto passesOf = [&](const FieldCoverage::Settings& settings) {
        Passes p;
        const std::vector<CoursePoint> course =
            plan.Plan(Cells(f), {-30, 0, -30}, f.tool, settings);
        for (size_t i = 0; i + 1 < course.size(); ++i)
            if (course[i].working && course[i + 1].working) {
                p.x.push_back(course[i].position.x);
                p.endZ = std::max(p.endZ, std::fabs(course[i + 1].position.z));
            }
        return p;
    };
    const Passes player = passesOf(NewPlayerSettings()), skipping = passesOf({});
    ASSERT_GE(player.x.size(), 3u);
    const float step = player.x[1] - player.x[0];
    EXPECT_GT(std::fabs(step), 0.5f * f.cellSize);
    for (size_t i = 1; i < player.x.size(); ++i)
        EXPECT_NEAR(player.x[i] - player.x[i - 1], step, 0.01f) << "pass " << i << " is not next";
    EXPECT_GT(std::fabs(skipping.x[1] - skipping.x[0]), std::fabs(step) * 1.5f)
        << "the default skips passes";
    EXPECT_NEAR(player.endZ - skipping.endZ,
                NewPlayerSettings().overrun - FieldCoverage::Settings().overrun, 0.01f);
}

TEST(FieldCoverage, StartsAtTheNearestCornerAndPlansOnlyTheCellsLeft) {
    const Field f = kFields[0];
    FieldCoverage plan({}, Quat::Identity(), f.cellSize);
    const std::vector<Vec3> cells = Cells(f);
    FieldCoverage::Settings settings;
    for (Vec3 from : {Vec3{-30, 0, -30}, Vec3{30, 0, -30}, Vec3{-30, 0, 30}, Vec3{30, 0, 30}}) {
        const std::vector<CoursePoint> course = plan.Plan(cells, from, f.tool, settings);
        ASSERT_FALSE(course.empty());
        const Vec3 first = course.front().position;
        EXPECT_GT(first.x * from.x, 0) << "starts on the near side across";
        EXPECT_GT(first.z * from.z, 0) << "starts at the near end";
    }

    // Three cells missed by a first round: the course covers them and little else.
    const std::vector<Vec3> left = {cells[3], cells[12], cells[60]};
    const std::vector<CoursePoint> full = plan.Plan(cells, {-30, 0, -30}, f.tool, settings);
    const std::vector<CoursePoint> mop = plan.Plan(left, {-30, 0, -30}, f.tool, settings);
    const std::vector<bool> hit = Swept(mop, left, f, {}, Quat::Identity(), 0.5f);
    for (size_t c = 0; c < left.size(); ++c) EXPECT_TRUE(hit[c]) << "left-over cell " << c;
    auto length = [](const std::vector<CoursePoint>& c) {
        float l = 0;
        for (size_t i = 1; i < c.size(); ++i) l += Distance(c[i - 1].position, c[i].position);
        return l;
    };
    EXPECT_LT(length(mop), length(full) * 0.6f);
    EXPECT_TRUE(plan.Plan({}, {}, f.tool, settings).empty());
}

}  // namespace
}  // namespace furrow
