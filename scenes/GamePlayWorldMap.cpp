/*
 * Turns the map data into world objects: a root with ground, roads and base props, and beside it
 * separate hidden sets of scenery that the caller shows as needed. Props of both sorts go through
 * the same builder, which picks the visuals by kind and adds box colliders. Looks usually sit on
 * child objects, so that they can be scaled while the collider on the parent keeps its size in
 * metres. The road graph is worked out from the same road points as the drawn roads, without
 * needing any built object.
 */
#include "scenes/GamePlayWorldMap.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/SceneryMeshes.h"
#include "scenes/models/SceneryModels.h"

namespace furrow {
namespace {

Color ParseColor(const std::string& hex) { return ModelData::ColorOf(hex); }

// The colour text is part of the material's name, so parts of one colour share a material and
// other colours get their own.
std::shared_ptr<Material> ColorMaterial(World& world, const std::string& hex) {
    return MaterialLibrary::Of(world).GetOrCreate("Map" + hex, ParseColor(hex));
}

std::shared_ptr<Material> SceneryMaterial(World& world) {
    return MaterialLibrary::Of(world).GetOrCreate("Scenery");
}

/// Grip of fences, hedges and walls: a vehicle pressed against one slides along it and can turn
/// away instead of being held by its nose.
constexpr float kSlideFriction = 0.02f;

// Returns the collider so that a caller can still adjust it, as segments do with the friction.
BoxCollider* AddSolid(GameObject* o, const Vec3& size, const Vec3& center) {
    ColliderDef def;
    def.size = size;
    def.center = center;
    return o->AddComponent<BoxCollider>(def);
}

/// A coloured box part: a shared unit cube scaled to `size`, its base at `base`.
GameObject* BoxPart(World& world, GameObject* parent, const std::string& name, const Vec3& base,
                    const Vec3& size, const std::string& color) {
    GameObject* o = world.CreateObject(name, parent);
    // The cube is centred on its own origin, so it is raised by half its height: a part 3 m high
    // with its base at 0 has its middle at 1.5.
    o->transform().SetLocalPosition(base + Vec3(0, size.y * 0.5f, 0));
    o->transform().SetLocalScale(size);
    o->AddComponent<MeshRenderer>(Meshes::Named("Cube"), ColorMaterial(world, color));
    return o;
}

GameObject* ScaledModel(GameObject* model, const Vec3& scale) {
    model->transform().SetLocalScale(scale);
    return model;
}

void BuildTree(World& world, GameObject* parent, const std::string& name, const Vec3& at,
               float height, int seed) {
    GameObject* tree = world.CreateObject(name, parent);
    // The seed alone sets the turn, so a tree faces the same way on each build: seed 10 gives 470
    // % 360 = 110 degrees.
    tree->transform().SetLocalPose(at, Quat::AngleAxis(float(seed * 47 % 360), Vec3::Up()));
    // A height of 8 leaves the model at scale 1, and 6 shrinks it to 0.75. Only the model is
    // scaled, because scaling the tree object would scale the trunk's collider too.
    ScaledModel(SceneryModels::Tree(world, "Model", seed, tree), Vec3::One() * (height / 8.0f));
    // Only the trunk stops the tractor; the crown hangs above it.
    AddSolid(tree, {1.4f, height, 1.4f}, {0, height * 0.5f, 0});
}

/// Segment kinds: an object at the midpoint whose local +X runs along the segment.
GameObject* SegmentRoot(World& world, GameObject* parent, const std::string& name, const MapProp& p,
                        float& length) {
    // Length and yaw are taken on the ground plane, so the object stays level even when the two
    // ends differ in height; its own height is then their average.
    const Vec3 d = p.to - p.position;
    length = std::sqrt(d.x * d.x + d.z * d.z);
    const float yaw = std::atan2(-d.z, d.x) * kRad2Deg;
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPose((p.position + p.to) * 0.5f, Quat::AngleAxis(yaw, Vec3::Up()));
    return o;
}

// Tree rows, segments and single trees place themselves and return early; the other kinds share
// the posed root and the collider at the end. The index keeps names apart within a set and seeds
// the trees.
void BuildProp(World& world, GameObject* parent, const MapProp& p, int index) {
    const std::string name = p.kind + "." + std::to_string(index);
    const Vec3& s = p.size;
    if (p.kind == "treeRow") {
        const Vec3 d = p.to - p.position;
        const float len = d.Length();
        // Both ends get a tree and the gaps stretch to fit, so they never fall below the spacing:
        // 25 m at spacing 10 gives int(2.5) + 1 = 3 trees, 12.5 m apart. The spacing must be above
        // zero.
        const int count = std::max(1, int(len / p.spacing) + 1);
        GameObject* row = world.CreateObject(name, parent);
        for (int i = 0; i < count; ++i) {
            // A lone tree stands in the middle of the row, which also avoids dividing by zero.
            const float t = count == 1 ? 0.5f : float(i) / float(count - 1);
            const int seed = index * 31 + i * 7;
            // Heights vary in five steps from 85% to 115%. In row 2, tree 0 has seed 62, remainder
            // 2 and factor 1.0; tree 1 has seed 69, remainder 4 and factor 1.15.
            const float h = s.y * (0.85f + 0.3f * float(seed % 5) / 4.0f);
            BuildTree(world, row, "tree" + std::to_string(i), p.position + d * t, h, seed);
        }
        return;
    }
    // A solid segment's collider is at least 0.3 m thick, however thin the prop is given.
    if (p.isSegment()) {
        float length = 0;
        GameObject* o = SegmentRoot(world, parent, name, p, length);
        if (p.kind == "fence") {
            GameObject* m = SceneryModels::Fence(world, "Model", length, o);
            // The root is at the midpoint, so the fence is moved back by half its length: one of
            // 12 m starts at -6.
            m->transform().SetLocalPosition({-length * 0.5f, 0, -0.1f});
        } else if (p.kind == "hedge") {
            // For a segment, size.x is the thickness across the line, hence its place on the local
            // Z axis.
            BoxPart(world, o, "Model", {}, {length, s.y, s.x}, p.color);
        }
        // A wall is the invisible edge of the map: a collider only.
        if (p.solid)
            AddSolid(o, {length, s.y, std::max(s.x, 0.3f)}, {0, s.y * 0.5f, 0})->friction =
                kSlideFriction;
        return;
    }
    if (p.kind == "tree") {
        BuildTree(world, parent, name, p.position, s.y, index);
        return;
    }
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPose(p.position, Quat::AngleAxis(p.yawDeg, Vec3::Up()));
    if (p.kind == "barn") {
        // The divisors are the sizes at which the model keeps scale 1, so a barn 20 wide is
        // stretched to twice its width.
        ScaledModel(SceneryModels::Barn(world, "Model", o), {s.x / 10.0f, s.y / 8.9f, s.z / 12.0f});
    } else if (p.kind == "silo") {
        ScaledModel(SceneryModels::Silo(world, "Model", o), {s.x / 5.1f, s.y / 14.7f, s.z / 5.1f});
    } else if (p.kind == "house" || p.kind == "hut" || p.kind == "shed" || p.kind == "warehouse") {
        // Walls take 70% of the height and the roof the rest: 7 m and 3 m for a height of 10. The
        // roof overhangs by 0.3 m on each side, which the collider leaves out.
        const float wall = s.y * 0.7f;
        BoxPart(world, o, "Walls", {}, {s.x, wall, s.z}, p.color);
        BoxPart(world, o, "Roof", {0, wall, 0}, {s.x + 0.6f, s.y - wall, s.z + 0.6f}, "#5A5F66");
        BoxPart(world, o, "Door", {0, 0, s.z * 0.5f}, {s.x * 0.3f, wall * 0.6f, 0.1f}, "#F2EFE6");
    } else if (p.kind == "bale") {
        GameObject* m = world.CreateObject("Model", o);
        m->transform().SetLocalPosition({0, s.y * 0.5f, 0});
        // Lays the cylinder on its side. The scale below is in the cylinder's own axes, before
        // this turn, which is why size.x and size.y change places there.
        m->transform().SetLocalRotation(Quat::AngleAxis(90, Vec3::Forward()));
        m->AddComponent<MeshRenderer>(Meshes::Named("Cylinder"), ColorMaterial(world, p.color));
        m->transform().SetLocalScale({s.y, s.x, s.z});
    } else if (p.kind == "cone") {
        GameObject* m = world.CreateObject("Model", o);
        m->AddComponent<MeshRenderer>(Meshes::Named("Cone"), ColorMaterial(world, p.color));
        m->transform().SetLocalScale(s);
    } else if (p.kind == "flag") {
        BoxPart(world, o, "Pole", {}, {0.15f, s.y, 0.15f}, "#EEEEEE");
        // The cloth is 1.4 m wide and centred 0.7 m out, so it starts at the pole and flies
        // towards local +X.
        BoxPart(world, o, "Cloth", {0.7f, s.y * 0.75f, 0}, {1.4f, s.y * 0.2f, 0.05f}, p.color);
    } else if (p.kind == "patch") {
        GameObject* m = world.CreateObject("Model", o);
        // Lifted 3 cm so that it does not flicker against the ground plane at height 0.
        m->transform().SetLocalPosition({0, 0.03f, 0});
        m->AddComponent<MeshRenderer>(Meshes::Plane(s.x, s.z), ColorMaterial(world, p.color))
            ->castShadows = false;
    } else {  // haystack, crates, pond, box
        // A kind without a branch of its own also ends here and shows as a plain box.
        BoxPart(world, o, "Model", {}, s, p.color);
    }
    if (p.solid) AddSolid(o, s, {0, s.y * 0.5f, 0});
}

GameObject* BuildPropSet(World& world, GameObject* parent, const std::string& name,
                         const std::vector<MapProp>& props) {
    GameObject* set = world.CreateObject(name, parent);
    // The index is the place in the list, so inserting or moving a prop changes the names, and the
    // look of the trees, that come after it.
    for (size_t i = 0; i < props.size(); ++i) BuildProp(world, set, props[i], int(i));
    return set;
}

void BuildRoads(World& world, GameObject* parent, const WorldMapData& map) {
    GameObject* roads = world.CreateObject("Roads", parent);
    for (const MapRoad& r : map.roads) {
        std::vector<Vec3> pts = r.points;
        // Repeating the first point closes the loop: four points then give four runs instead of
        // three. A closed road needs at least one point.
        if (r.closed) pts.push_back(pts.front());
        // Written as i + 1 < size because size - 1 would wrap around for an empty list.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec3 d = pts[i + 1] - pts[i];
            const float len = std::sqrt(d.x * d.x + d.z * d.z);
            GameObject* seg = world.CreateObject(r.name + "." + std::to_string(i), roads);
            // Each run goes a little past its ends so corners and crossings are paved.
            seg->transform().SetLocalPose(
                (pts[i] + pts[i + 1]) * 0.5f,
                Quat::AngleAxis(std::atan2(d.x, d.z) * kRad2Deg, Vec3::Up()));
            // The extra length is half a width at each end: a 40 m run of a 6 m road is 46 m long.
            // The mesh runs along local Z, unlike the segment props, which run along X.
            seg->AddComponent<MeshRenderer>(SceneryMeshes::Road(len + r.width, r.width),
                                            SceneryMaterial(world))
                ->castShadows = false;
        }
    }
}

GameObject* BuildScenery(World& world, const WorldMapData& map, const std::string& set,
                         const std::string& name) {
    // A set that the map lacks still yields an object, only without children, so callers never get
    // null.
    static const std::vector<MapProp> kNone;
    auto it = map.scenery.find(set);
    GameObject* o =
        BuildPropSet(world, nullptr, name, it == map.scenery.end() ? kNone : it->second);
    o->SetActive(false);
    return o;
}

}  // namespace

GamePlayWorld BuildGamePlayWorld(World& world, const WorldMapData& map) {
    GamePlayWorld out;
    out.root = world.CreateObject("WorldMap");
    // The tiles hang under this object, which also carries the one collider for the whole ground:
    // its top is at height 0 and it reaches 10 m past the tiles on each side.
    GameObject* ground = world.CreateObject("Ground", out.root);
    // Laid in square tiles of one shared mesh (a single instanced batch): tiles out of view are
    // not drawn, only those near the camera look up the sun's shadows, and light and fog are
    // worked out every 25 m, close enough for their gradients.
    const int perSide = std::max(1, int(std::ceil(map.size / 50.0f)));
    // The count is rounded up, so tiles are at most 50 m wide and fill the map exactly: a size of
    // 480 gives 10 tiles of 48 m per side.
    const float tile = map.size / float(perSide);
    auto tileMesh = Meshes::Plane(tile, tile, 1, 1, Color::White(), 2);
    auto groundMaterial =
        MaterialLibrary::Of(world).GetOrCreate("Ground", ParseColor(map.groundColor));
    groundMaterial->SetDrawOrder(1);
    for (int z = 0; z < perSide; ++z)
        for (int x = 0; x < perSide; ++x) {
            GameObject* t =
                world.CreateObject("Tile." + std::to_string(z) + "." + std::to_string(x), ground);
            // Centres the grid on the origin: with those 48 m tiles the middles run from -216 to
            // 216.
            t->transform().SetLocalPosition({(float(x) + 0.5f) * tile - map.size * 0.5f, 0,
                                             (float(z) + 0.5f) * tile - map.size * 0.5f});
            t->AddComponent<MeshRenderer>(tileMesh, groundMaterial)->castShadows = false;
        }
    // A thick slab, so nothing falls through at speed.
    AddSolid(ground, {map.size + 20, 4, map.size + 20}, {0, -2, 0});
    BuildRoads(world, out.root, map);
    BuildPropSet(world, out.root, "Props", map.props);

    // This order fixes the indices of the modes list that callers rely on, and the loop's count
    // must match it.
    const char* const kModeSets[] = {"farming", "freemode", "transport", "checkpoint"};
    for (int i = 0; i < 4; ++i)
        out.modes.push_back(BuildScenery(world, map, kModeSets[i], "modes." + std::to_string(i)));
    out.hutModel = BuildScenery(world, map, "hut", "hutModel");
    out.extraEnv = BuildScenery(world, map, "extra", "extraEnv");
    out.roads = RoadGraphOf(map);
    return out;
}

// Cuts each road run at its crossings with the others, then links neighbouring cuts by edges. Each
// pair of runs is tested from both sides, so the work grows with the square of their number.
RoadGraph RoadGraphOf(const WorldMapData& map) {
    struct Segment {
        Vec3 a, b;
    };
    std::vector<Segment> segments;
    for (const MapRoad& r : map.roads) {
        std::vector<Vec3> pts = r.points;
        if (r.closed) pts.push_back(pts.front());
        for (size_t i = 0; i + 1 < pts.size(); ++i) segments.push_back({pts[i], pts[i + 1]});
    }
    RoadGraph graph;
    // Returns the node already within 0.5 m of the point, or adds one. This is what joins roads: a
    // crossing is found once from each run, and both finds must end at the same node.
    auto nodeAt = [&graph](const Vec3& p) {
        for (size_t i = 0; i < graph.nodes.size(); ++i)
            if (Distance(graph.nodes[i], p) < 0.5f) return int(i);
        graph.nodes.push_back(p);
        return int(graph.nodes.size()) - 1;
    };
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        // Positions along the run from 0 to 1. Both ends are in from the start, so a run without
        // crossings still gives its one edge.
        std::vector<float> ts{0, 1};
        const float rx = s.b.x - s.a.x, rz = s.b.z - s.a.z;
        for (size_t k = 0; k < segments.size(); ++k) {
            if (k == i) continue;
            const Segment& o = segments[k];
            const float qx = o.b.x - o.a.x, qz = o.b.z - o.a.z;
            const float den = rx * qz - rz * qx;
            // Parallel runs have no single crossing, and this also skips runs of no length. Runs
            // that meet end to end in a straight line are still joined through their shared node.
            if (std::fabs(den) < 1e-6f) continue;  // parallel
            const float ax = o.a.x - s.a.x, az = o.a.z - s.a.z;
            // Solves for the crossing on the ground plane, t along this run and u along the other.
            // From (0,0) to (10,0) against (4,-5) to (4,5): den = 100, t = 0.4, u = 0.5, so they
            // cross at (4,0).
            const float t = (ax * qz - az * qx) / den;
            const float u = (ax * rz - az * rx) / den;
            // The small tolerance keeps junctions where one road ends exactly on another, which
            // rounding could otherwise miss.
            if (t >= -1e-4f && t <= 1 + 1e-4f && u >= -1e-4f && u <= 1 + 1e-4f)
                ts.push_back(std::clamp(t, 0.0f, 1.0f));
        }
        // Cuts were added in the order of the other runs, but edges must link neighbours: 0, 1,
        // 0.4 becomes 0, 0.4, 1.
        std::sort(ts.begin(), ts.end());
        int prev = -1;
        for (float t : ts) {
            const int n = nodeAt(Lerp(s.a, s.b, t));
            // Cuts that fall on the same node, such as a corner found again as a crossing, add no
            // edge from a node to itself.
            if (prev >= 0 && prev != n) graph.edges.emplace_back(prev, n);
            prev = n;
        }
    }
    return graph;
}

}  // namespace furrow
