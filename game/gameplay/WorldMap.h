#pragma once
// The shared gameplay map as data (assets/world/map.json): roads, buildings, fences, hedges,
// trees and fields, plus the scenery each mode adds. The scene builder turns it into objects;
// the autopilot and the level checks read the roads and the solid footprints from it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

/// One placed thing. Segment kinds (fence, hedge, wall, treeRow) run from `position` to `to`.
struct MapProp {
    std::string kind;
    Vec3 position;  // metres; y is the height of the base above the ground
    Vec3 to;        // segment end (segment kinds)
    float yawDeg = 0;
    Vec3 size;          // width (x), height (y), depth (z) in metres, after the kind's defaults
    std::string color;  // "#RRGGBB"
    bool solid = true;  // a collider the tractor cannot pass
    float spacing = 0;  // treeRow: metres between trees

    bool isSegment() const;
};

/// A road: a polyline of centre points on the ground.
struct MapRoad {
    std::string name;
    float width = 8;
    bool closed = false;
    std::vector<Vec3> points;
};

struct WorldMapData {
    float size = 600;  // the square map runs from -size/2 to +size/2 on x and z
    std::string groundColor = "#6DBE45";
    std::string roadColor = "#9A9A9A";
    std::vector<MapRoad> roads;
    std::vector<MapProp> props;
    /// Scenery shown per mode: "farming", "freemode", "transport", "checkpoint", and "hut"
    /// (farming only) and "extra" (every mode but farming).
    std::map<std::string, std::vector<MapProp>> scenery;

    /// True when `p` lies on the map (inside the boundary, with `margin` metres to spare).
    bool Contains(const Vec3& p, float margin = 0) const;
};

/// Bounds a map file must keep: size kMinSize..kMaxSize metres, at most kMaxRoads roads of
/// 2..kMaxRoadPoints points, kMaxProps props in the map and in each scenery set; every point
/// (road points too) on the map.
class WorldMap {
  public:
    static constexpr double kMinSize = 50;
    static constexpr double kMaxSize = 4000;
    static constexpr size_t kMaxRoads = 256;
    static constexpr size_t kMaxRoadPoints = 1024;
    static constexpr size_t kMaxProps = 4096;

    static std::filesystem::path DefaultFile();
    /// Reads and checks the map; false with `error` naming the file and the entry.
    static bool Load(const std::filesystem::path& file, WorldMapData& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& fileName, WorldMapData& out,
                      std::string& error);
    /// Kinds the map may use, with their default size and colour.
    static bool KnownKind(const std::string& kind);
};

}  // namespace furrow
