/*
 * Checks the route drawn on the minimap, the road graph beneath it and the renderer's hold on its
 * camera. A route runs from the start object to its nearest road node, along the shortest road
 * path, and from the last node to the destination. Where roads give no path it is a straight line,
 * and where an end is missing there is none. CalculateAndShow computes it once; after that world
 * frames keep it up to date.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"

namespace furrow {
namespace {

// A square of roads with a long way round and a short cut:
//
//   3 (0,100) ---- 2 (100,100)
//   |               |
//   0 (0,0)  ----  1 (100,0)        edge 0-2 is the diagonal short cut
RoadGraph Square() {
    RoadGraph g;
    g.nodes = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    // Pairs of indices into `nodes`. The short cut has to stay last, because a test removes it
    // with pop_back().
    g.edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}};
    return g;
}

class MinimapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tractor = world.CreateObject("tractor");
        waypoint = world.CreateObject("wayPoints.0");
        GameObject* map = world.CreateObject("minimap");
        routes = map->AddComponent<MinimapRoutes>();
        renderer = map->AddComponent<MinimapRenderer>();
    }
    World world;
    GameObject* tractor = nullptr;
    GameObject* waypoint = nullptr;
    MinimapRoutes* routes = nullptr;
    MinimapRenderer* renderer = nullptr;
};

TEST_F(MinimapTest, RouteIsStraightWithoutRoadsAndAbsentWithoutBothEnds) {
    waypoint->transform().SetPosition({30, 0, 40});
    routes->SetStart(tractor);
    routes->CalculateAndShow();
    EXPECT_FALSE(routes->isShown()) << "no destination: no route";
    EXPECT_TRUE(routes->route().empty());
    routes->SetDestination(waypoint);
    routes->CalculateAndShow();
    ASSERT_TRUE(routes->isShown());
    EXPECT_EQ(routes->route(), (std::vector<Vec3>{{0, 0, 0}, {30, 0, 40}}));
    // Sides of 30 and 40 give a straight line of exactly 50.
    EXPECT_FLOAT_EQ(routes->routeLength(), 50);
    routes->SetDestination(nullptr);
    routes->CalculateAndShow();
    EXPECT_FALSE(routes->isShown());
}

// From node 0 to node 2 the diagonal is about 141 long, against 200 along two sides. The objects'
// own positions stay in the route as its first and last points.
TEST_F(MinimapTest, RouteFollowsTheShortestRoadPathBetweenTheNearestNodes) {
    routes->SetRoads(Square());
    tractor->transform().SetPosition({2, 0, -3});     // nearest node 0
    waypoint->transform().SetPosition({98, 0, 104});  // nearest node 2
    routes->SetStart(tractor);
    routes->SetDestination(waypoint);
    routes->CalculateAndShow();
    EXPECT_EQ(routes->route(),
              (std::vector<Vec3>{{2, 0, -3}, {0, 0, 0}, {100, 0, 100}, {98, 0, 104}}))
        << "the diagonal is shorter than two sides, though both are roads";

    // Without the short cut the way round goes by node 1 or 3, whichever is shorter.
    RoadGraph noCut = Square();
    noCut.edges.pop_back();
    // Going by node 3 now costs 300 + 224, against 200 by node 1.
    noCut.nodes[3] = {0, 0, 300};  // the left side gets long
    routes->SetRoads(noCut);
    routes->CalculateAndShow();
    ASSERT_EQ(routes->route().size(), 5u);
    // The five points are the tractor, nodes 0, 1 and 2, and the waypoint, so index 2 shows which
    // way round was chosen.
    EXPECT_EQ(routes->route()[2], Vec3(100, 0, 0));

    // Roads that do not connect the two ends: straight line.
    RoadGraph apart;
    // Both ends still have a nearest node, but with no edges there is no path between them, so
    // just the two objects' positions remain.
    apart.nodes = {{0, 0, 0}, {100, 0, 100}};
    routes->SetRoads(apart);
    routes->CalculateAndShow();
    EXPECT_EQ(routes->route().size(), 2u);
}

TEST_F(MinimapTest, ShownRouteKeepsUpWithTheVehicleAndEndsWithItsObjects) {
    routes->SetRoads(Square());
    waypoint->transform().SetPosition({100, 0, 100});
    routes->SetStart(tractor);
    routes->SetDestination(waypoint);
    routes->CalculateAndShow();
    tractor->transform().SetPosition({1, 0, 1});
    // No second CalculateAndShow: the frame itself has to move the route's first point, and below
    // to choose a new nearest node.
    world.RunFrames(1);
    EXPECT_EQ(routes->route().front(), Vec3(1, 0, 1));
    tractor->transform().SetPosition({100, 0, 10});  // now nearest to node 1
    world.RunFrames(1);
    EXPECT_EQ(routes->route()[1], Vec3(100, 0, 0));

    world.Destroy(waypoint);
    world.RunFrames(2);
    // The destination reads as null once its object is destroyed, rather than pointing at an
    // object that is gone.
    EXPECT_EQ(routes->destination(), nullptr);
    EXPECT_FALSE(routes->isShown());
}

TEST_F(MinimapTest, RendererForgetsACameraWhoseObjectIsGone) {
    auto* cam = tractor->AddComponent<MinimapCamera>();
    renderer->SetCamera(cam);
    EXPECT_EQ(renderer->camera(), cam);
    world.Destroy(tractor);
    // Checked without running a frame: the camera must read as null right after Destroy.
    EXPECT_EQ(renderer->camera(), nullptr);
}

// Edge [2,7] names a node beyond the three given and ["a",1] is not a pair of numbers; both are
// dropped and the good edges kept. An unknown node gives an empty path, and a node with two
// coordinates instead of three leaves the graph empty.
TEST(RoadGraph, ReadsLevelDataAndLeavesOutBrokenEdges) {
    Log::SetQuiet(true);
    auto g = RoadGraph::FromJson(nlohmann::json::parse(
        R"({"nodes": [[0,0,0],[10,0,0],[10,0,10]], "edges": [[0,1],[1,2],[2,7],["a",1]]})"));
    Log::SetQuiet(false);
    EXPECT_EQ(g.nodes.size(), 3u);
    EXPECT_EQ(g.edges, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(g.ShortestPath(0, 2), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(g.ShortestPath(0, 9).empty());
    EXPECT_TRUE(RoadGraph::FromJson(nlohmann::json::parse(R"({"nodes": [[0,0]]})")).empty());
}

}  // namespace
}  // namespace furrow
