#pragma once
#include <nlohmann/json_fwd.hpp>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

/// The roads of a map as data: points (metres, world space) joined by two-way straight edges.
struct RoadGraph {
    std::vector<Vec3> nodes;
    std::vector<std::pair<int, int>> edges;

    bool empty() const { return nodes.empty(); }
    /// Index of the node nearest to `p` (on the ground plane), or -1 when there are none.
    int Nearest(const Vec3& p) const;
    /// Node indices of the shortest path from `from` to `to` (both included) by edge length;
    /// empty when they are not connected or out of range.
    std::vector<int> ShortestPath(int from, int to) const;

    /// {"nodes": [[x, y, z], ...], "edges": [[a, b], ...]}. Edges naming a missing node are left
    /// out with a message in the log.
    static RoadGraph FromJson(const nlohmann::json& data);
};

}  // namespace furrow
