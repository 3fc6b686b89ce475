/*
 * Builds an occupancy grid from box colliders in a small world, then queries it for blocked spots,
 * straight-line clearance and paths. Build must run after the boxes are placed, because the
 * queries read the grid it makes. One test sends a path round a wall, the other aims at a goal
 * inside a barn.
 */
#include <gtest/gtest.h>

#include "game/autopilot/NavGrid.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace furrow {
namespace {

// The pose marks the middle of the base, since the collider is raised by half its height. The
// ground at y -4 with height 4 therefore has its top at y 0.
GameObject* Box(World& w, const char* name, Vec3 at, Vec3 size, float yaw = 0) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPose(at, Quat::AngleAxis(yaw, Vec3::Up()));
    o->AddComponent<BoxCollider>(ColliderDef{size, {0, size.y * 0.5f, 0}, false});
    return o;
}

TEST(NavGrid, FindsAWayRoundAWallAndKeepsClearOfIt) {
    World world;
    Box(world, "ground", {0, -4, 0}, {200, 4, 200});
    Box(world, "wall", {0, 0, 0}, {60, 3, 1});  // across the straight line
    GameObject* low = Box(world, "kerb", {30, 0, 30}, {10, 0.2f, 10});
    GameObject* moving = Box(world, "cart", {-30, 0, 30}, {10, 2, 10});
    moving->AddComponent<RigidBody>();
    NavGrid grid;
    grid.Build(world);
    EXPECT_TRUE(grid.Blocked({0, 0, 0}));
    // The wall is 1 deep, so its face is at z 0.5 and this point lies 1 outside it.
    EXPECT_TRUE(grid.Blocked({0, 0, 1.5f})) << "grown by the clearance";
    EXPECT_FALSE(grid.Blocked({0, 0, 4}));
    EXPECT_FALSE(grid.Blocked(low->transform().position())) << "too low to stop a tractor";
    EXPECT_FALSE(grid.Blocked(moving->transform().position())) << "bodies are not scenery";

    const Vec3 from{0, 0, -20}, to{0, 0, 20};
    EXPECT_FALSE(grid.Clear(from, to));
    std::vector<Vec3> path = grid.FindPath(from, to);
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        EXPECT_TRUE(grid.Clear(path[i - 1], path[i]));
        length += Distance(path[i - 1], path[i]);
    }
    // Straight across is 40. Touching the wall's end at x 30 gives 2 * sqrt(30² + 20²), about 72,
    // so 95 leaves room for clearance and grid steps.
    EXPECT_LT(length, 95.0f) << "round the nearer end, not a detour";
}

TEST(NavGrid, AGoalInsideAnObstacleIsReplacedByTheNearestFreeCell) {
    World world;
    Box(world, "ground", {0, -4, 0}, {100, 4, 100});
    Box(world, "barn", {0, 0, 0}, {10, 8, 10}, 30);
    NavGrid grid;
    grid.Build(world);
    std::vector<Vec3> path = grid.FindPath({0, 0, -30}, {0, 0, 0});
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(grid.Blocked(path.back()));
    // The barn's corners are about 7.1 from its centre, so 10 allows for the clearance but not for
    // a distant substitute.
    EXPECT_LT(Distance(path.back(), {0, 0, 0}), 10.0f);
}

}  // namespace
}  // namespace furrow
