#pragma once
#include <vector>

#include "game/gameplay/WorldMap.h"
#include "platform/minimap/RoadGraph.h"

namespace furrow {

class GameObject;
class World;

/// The shared map as built: the always-shown base and the scenery that each mode adds.
struct GamePlayWorld {
    GameObject* root = nullptr;  // ground, roads and the base props
    /// Mode environments, all hidden: [0] farming, [1] free mode, [2] transport, [3] checkpoint.
    std::vector<GameObject*> modes;
    GameObject* hutModel = nullptr;  // farming only
    GameObject* extraEnv = nullptr;  // every mode but farming
    /// The roads as a graph (crossings joined), for the minimap route.
    RoadGraph roads;
};

/// Builds the map's objects: visuals, and solid box colliders so the tractor cannot drive
/// through buildings, fences, hedges or trees.
GamePlayWorld BuildGamePlayWorld(World& world, const WorldMapData& map);

/// The road network of `map` as nodes and edges, with a node wherever two roads cross.
RoadGraph RoadGraphOf(const WorldMapData& map);

}  // namespace furrow
