#include "game/gameplay/WorldMap.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/ContentFolder.h"

namespace furrow {
namespace {

using nlohmann::json;

struct KindDefaults {
    const char* kind;
    Vec3 size;
    const char* color;
    bool solid;
    bool segment;
};

// Sizes in metres (width, height, depth); segments use x as their thickness.
constexpr KindDefaults kKinds[] = {
    {"barn", {16, 9, 22}, "#B23A2E", true, false},
    {"silo", {7, 14, 7}, "#C9CED6", true, false},
    {"house", {12, 8, 10}, "#F2E3C6", true, false},
    {"hut", {8, 5, 8}, "#8B5A2B", true, false},
    {"shed", {12, 6, 10}, "#7F8C8D", true, false},
    {"warehouse", {24, 10, 16}, "#5D7B93", true, false},
    {"tree", {4, 9, 4}, "#2E7D32", true, false},
    {"bush", {3, 2, 3}, "#3C8D2F", false, false},
    {"haystack", {4, 3, 6}, "#D9B45A", true, false},
    {"bale", {1.6f, 1.6f, 1.6f}, "#D9B45A", true, false},
    {"crates", {3, 3, 3}, "#A0522D", true, false},
    {"pond", {20, 0.4f, 14}, "#4A90C8", true, false},
    {"patch", {10, 0.02f, 10}, "#8B5A2B", false, false},
    {"cone", {0.6f, 0.8f, 0.6f}, "#FF7F27", false, false},
    {"flag", {0.3f, 6, 0.3f}, "#FFFFFF", false, false},
    {"box", {2, 2, 2}, "#9A9A9A", true, false},
    {"fence", {0.2f, 1.3f, 0}, "#F2EFE6", true, true},
    {"hedge", {1.6f, 2.2f, 0}, "#2F6B2A", true, true},
    {"wall", {1, 4, 0}, "#9A9A9A", true, true},
    {"treeRow", {4, 9, 0}, "#2E7D32", true, true},
};

const KindDefaults* FindKind(const std::string& kind) {
    for (const auto& k : kKinds)
        if (kind == k.kind) return &k;
    return nullptr;
}

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Number(const json& v, const std::string& at) {
    if (!v.is_number()) throw Fault(at + ": expected a number");
    return v.get<float>();
}

Vec3 Point(const json& v, const std::string& at) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3))
        throw Fault(at + ": expected [x, z] or [x, y, z] in metres");
    if (v.size() == 2) return {Number(v[0], at), 0, Number(v[1], at)};
    return {Number(v[0], at), Number(v[1], at), Number(v[2], at)};
}

bool IsColor(const std::string& c) {
    if (c.size() != 7 || c[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(c[i]))) return false;
    return true;
}

MapProp ReadProp(const json& v, const std::string& at, const WorldMapData& map) {
    if (!v.is_object()) throw Fault(at + ": expected a prop record");
    auto kindIt = v.find("kind");
    if (kindIt == v.end() || !kindIt->is_string()) throw Fault(at + ".kind: missing");
    MapProp p;
    p.kind = kindIt->get<std::string>();
    const KindDefaults* def = FindKind(p.kind);
    if (!def) throw Fault(at + ".kind: unknown kind \"" + p.kind + "\"");
    p.size = def->size;
    p.color = def->color;
    p.solid = def->solid;
    if (def->segment) {
        if (!v.contains("from") || !v.contains("to"))
            throw Fault(at + ": a " + p.kind + " needs \"from\" and \"to\"");
        p.position = Point(v["from"], at + ".from");
        p.to = Point(v["to"], at + ".to");
        if (Distance(p.position, p.to) < 0.1f) throw Fault(at + ": from and to are the same point");
        if (p.kind == "treeRow") p.spacing = 12;
    } else {
        if (!v.contains("position")) throw Fault(at + ".position: missing");
        p.position = Point(v["position"], at + ".position");
    }
    if (v.contains("yaw")) p.yawDeg = Number(v["yaw"], at + ".yaw");
    if (v.contains("size")) {
        Vec3 s = Point(v["size"], at + ".size");
        if (v["size"].size() == 2) s = {s.x, def->size.y, s.z};
        if (!(s.x > 0 && s.y > 0 && (def->segment || s.z > 0)))
            throw Fault(at + ".size: every side must be above 0");
        p.size = s;
    }
    if (v.contains("color")) {
        if (!v["color"].is_string() || !IsColor(v["color"].get<std::string>()))
            throw Fault(at + ".color: expected \"#RRGGBB\"");
        p.color = v["color"].get<std::string>();
    }
    if (v.contains("solid")) {
        if (!v["solid"].is_boolean()) throw Fault(at + ".solid: expected true or false");
        p.solid = v["solid"].get<bool>();
    }
    if (v.contains("spacing")) {
        p.spacing = Number(v["spacing"], at + ".spacing");
        if (!(p.spacing >= 1)) throw Fault(at + ".spacing: must be at least 1");
    }
    const float reach = map.size / 2 + 1;
    for (const Vec3& q : {p.position, p.to})
        if (std::fabs(q.x) > reach || std::fabs(q.z) > reach)
            throw Fault(at + ": lies outside the map");
    return p;
}

std::vector<MapProp> ReadProps(const json& list, const std::string& at, const WorldMapData& map) {
    if (!list.is_array()) throw Fault(at + ": expected a list");
    std::vector<MapProp> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(ReadProp(list[i], at + "." + std::to_string(i), map));
    return out;
}

}  // namespace

bool MapProp::isSegment() const {
    const KindDefaults* def = FindKind(kind);
    return def && def->segment;
}

bool WorldMapData::Contains(const Vec3& p, float margin) const {
    const float h = size / 2 - margin;
    return std::fabs(p.x) <= h && std::fabs(p.z) <= h;
}

std::filesystem::path WorldMap::DefaultFile() {
    return ContentFolder::File("world/map.json");
}

bool WorldMap::KnownKind(const std::string& kind) { return FindKind(kind) != nullptr; }

bool WorldMap::Load(const std::filesystem::path& file, WorldMapData& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.filename().string() + ": cannot be read";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.filename().string(), out, error);
}

bool WorldMap::Parse(const std::string& text, const std::string& fileName, WorldMapData& out,
                     std::string& error) {
    WorldMapData map;
    try {
        json root;
        try {
            root = json::parse(text);
        } catch (const json::parse_error& e) {
            throw Fault(std::string("not valid JSON: ") + e.what());
        }
        if (!root.is_object()) throw Fault("expected a map record");
        if (root.contains("size")) {
            map.size = Number(root["size"], "size");
            if (!(map.size >= 50)) throw Fault("size: must be at least 50 metres");
        }
        if (root.contains("groundColor")) map.groundColor = root["groundColor"].get<std::string>();
        if (root.contains("roadColor")) map.roadColor = root["roadColor"].get<std::string>();
        if (root.contains("roads")) {
            const json& roads = root["roads"];
            if (!roads.is_array()) throw Fault("roads: expected a list");
            for (size_t i = 0; i < roads.size(); ++i) {
                const std::string at = "roads." + std::to_string(i);
                const json& r = roads[i];
                MapRoad road;
                road.name = r.value("name", at);
                if (r.contains("width")) road.width = Number(r["width"], at + ".width");
                road.closed = r.value("closed", false);
                if (!r.contains("points") || !r["points"].is_array() || r["points"].size() < 2)
                    throw Fault(at + ".points: a road needs at least two points");
                for (size_t k = 0; k < r["points"].size(); ++k)
                    road.points.push_back(
                        Point(r["points"][k], at + ".points." + std::to_string(k)));
                map.roads.push_back(std::move(road));
            }
        }
        if (root.contains("props")) map.props = ReadProps(root["props"], "props", map);
        if (root.contains("scenery")) {
            const json& sc = root["scenery"];
            if (!sc.is_object()) throw Fault("scenery: expected a record of prop lists");
            for (auto it = sc.begin(); it != sc.end(); ++it) {
                static const char* const kSets[] = {"farming", "freemode", "transport",
                                                    "checkpoint", "hut", "extra"};
                bool known = false;
                for (const char* s : kSets) known = known || it.key() == s;
                if (!known) throw Fault("scenery." + it.key() + ": unknown scenery set");
                map.scenery[it.key()] = ReadProps(it.value(), "scenery." + it.key(), map);
            }
        }
    } catch (const Fault& f) {
        error = fileName + ": " + f.what();
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = fileName + ": " + e.what();
        return false;
    }
    out = std::move(map);
    return true;
}

}  // namespace furrow
