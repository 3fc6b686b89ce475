/*
 * Finds the way along a road network and reads that network from JSON. MinimapRoutes snaps both
 * ends of a trip to nodes with Nearest, then passes the two indices to ShortestPath. The -1 that
 * Nearest gives for an empty graph is accepted there and leads to an empty path.
 */
#include "platform/minimap/RoadGraph.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <queue>

#include "platform/core/Log.h"

namespace furrow {
namespace {
// Leaves height out, so a point 10 m straight above a node is 0 m away from it.
float GroundDistance(const Vec3& a, const Vec3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

int RoadGraph::Nearest(const Vec3& p) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < nodes.size(); ++i) {
        float d = GroundDistance(nodes[i], p);
        // Strictly smaller, so on a tie the node with the lower index stays.
        if (d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    return best;
}

std::vector<int> RoadGraph::ShortestPath(int from, int to) const {
    const int n = int(nodes.size());
    if (from < 0 || to < 0 || from >= n || to >= n) return {};
    std::vector<std::vector<std::pair<int, float>>> adj(nodes.size());
    for (auto [a, b] : edges) {
        // Both lists are public and can be filled without FromJson, so indices are checked again
        // before they are used on `adj`.
        if (a < 0 || b < 0 || a >= n || b >= n) continue;
        float w = Distance(nodes[size_t(a)], nodes[size_t(b)]);
        adj[size_t(a)].push_back({b, w});
        adj[size_t(b)].push_back({a, w});
    }
    // Dijkstra with a binary heap; edge lengths are never negative.
    std::vector<float> dist(size_t(n), std::numeric_limits<float>::infinity());
    std::vector<int> prev(size_t(n), -1);
    using Item = std::pair<float, int>;
    // std::greater puts the smallest distance on top; the default order would give the largest.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[size_t(from)] = 0;
    open.push({0, from});
    while (!open.empty()) {
        auto [d, u] = open.top();
        open.pop();
        // A node is pushed again on each improvement, so old entries stay in the heap. If node 2
        // was queued at 9 and later at 7, the 7 is handled first and the 9 is dropped here.
        if (d > dist[size_t(u)]) continue;
        if (u == to) break;
        for (auto [v, w] : adj[size_t(u)]) {
            float nd = d + w;
            if (nd < dist[size_t(v)]) {
                dist[size_t(v)] = nd;
                prev[size_t(v)] = u;
                open.push({nd, v});
            }
        }
    }
    if (dist[size_t(to)] == std::numeric_limits<float>::infinity()) return {};
    std::vector<int> path;
    // Walks back from the target; `prev` is still -1 at the start, which ends the loop. With
    // `from` equal to `to` the path is that single index.
    for (int v = to; v != -1; v = prev[size_t(v)]) path.push_back(v);
    return {path.rbegin(), path.rend()};
}

RoadGraph RoadGraph::FromJson(const nlohmann::json& data) {
    RoadGraph g;
    if (!data.is_object()) {
        Log::Error("road graph: expected an object with nodes and edges");
        return g;
    }
    if (auto it = data.find("nodes"); it != data.end() && it->is_array())
        for (const auto& n : *it) {
            // Edges name nodes by position, so skipping one bad node would shift all later ones
            // and join the wrong points. That is why the whole graph is given up here, while a bad
            // edge below costs only itself.
            if (!n.is_array() || n.size() != 3 || !n[0].is_number() || !n[1].is_number() ||
                !n[2].is_number()) {
                Log::Error("road graph: a node is not [x, y, z]; the graph is left empty");
                return {};
            }
            g.nodes.emplace_back(n[0].get<float>(), n[1].get<float>(), n[2].get<float>());
        }
    if (auto it = data.find("edges"); it != data.end() && it->is_array())
        for (const auto& e : *it) {
            if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer() ||
                !e[1].is_number_integer()) {
                Log::Error("road graph: an edge is not [a, b]; left out");
                continue;
            }
            int a = e[0].get<int>(), b = e[1].get<int>();
            // Needs the complete node list, so nodes have to be read before edges.
            if (a < 0 || b < 0 || a >= int(g.nodes.size()) || b >= int(g.nodes.size())) {
                Log::Error("road graph: edge [" + std::to_string(a) + ", " + std::to_string(b) +
                           "] names a missing node; left out");
                continue;
            }
            g.edges.emplace_back(a, b);
        }
    return g;
}

}  // namespace furrow
