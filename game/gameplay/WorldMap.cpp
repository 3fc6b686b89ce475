/*
 * Turns the JSON map text into a WorldMapData, checking each value as it is read. Load reads the
 * file and hands the text to Parse, which reads the size first, then roads, props and scenery
 * sets, since the position checks depend on that size. Helpers report a bad entry through
 * JsonField's Fail, and the ContentError is caught in Load or Parse and becomes false with a
 * message. Props start from the defaults of their kind in `kKinds`, which the entry may then
 * override.
 */
#include "game/gameplay/WorldMap.h"

#include <cmath>

#include "platform/content/ContentFolder.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"

namespace furrow {
namespace {

// One row per kind; a kind exists for the map only if it has a row here. `segment` decides whether
// an entry is placed by "from" and "to" or by "position".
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

// Null for an unknown kind, which callers must check.
const KindDefaults* FindKind(const std::string& kind) {
    for (const auto& k : kKinds)
        if (kind == k.kind) return &k;
    return nullptr;
}

/// [x, z] or [x, y, z] in metres, each within the reach of any map.
Vec3 Point(const JsonField& v) {
    const size_t n = v.Count(0, 3);
    if (n != 2 && n != 3) v.Fail("expected [x, z] or [x, y, z] in metres");
    auto at = [&](size_t i) {
        return float(v.Item(i).Number(-WorldMap::kMaxSize, WorldMap::kMaxSize));
    };
    // Two numbers are x and z, so [5, 8] becomes {5, 0, 8}, on the ground.
    if (n == 2) return {at(0), 0, at(1)};
    return {at(0), at(1), at(2)};
}

void CheckOnMap(const JsonField& v, const Vec3& p, const WorldMapData& map) {
    // One metre of slack past the edge: a 600 m map takes x and z up to 301. Height is not checked
    // here.
    const float reach = map.size / 2 + 1;
    if (std::fabs(p.x) > reach || std::fabs(p.z) > reach) v.Fail("lies outside the map");
}

MapProp ReadProp(const JsonField& v, const WorldMapData& map) {
    const FieldLog::Shape documented(v.docPath(), "prop");
    if (FieldLog::On()) {
        std::string kinds;
        for (const auto& k : kKinds)
            kinds += (kinds.empty() ? "one of " : ", ") + std::string(k.kind);
        // Built from `kKinds`, so a new row shows up in this note without a second edit.
        FieldLog::Note(v["kind"].docPath(), {"text", kinds, FieldLog::Presence::Required, ""});
    }
    v.ExpectRecord("prop record");
    MapProp p;
    p.kind = v.Text("kind");
    const KindDefaults* def = FindKind(p.kind);
    if (!def) v.Fail("kind", "unknown kind \"" + p.kind + "\"");
    // Defaults go in first, because the optional reads below pass the current value as their
    // fallback.
    p.size = def->size;
    p.color = def->color;
    p.solid = def->solid;
    if (def->segment) {
        if (!v.Has("from") || !v.Has("to")) v.Fail("a " + p.kind + " needs \"from\" and \"to\"");
        p.position = Point(v["from"]);
        p.to = Point(v["to"]);
        // A segment this short has no usable direction to run along.
        if (Distance(p.position, p.to) < 0.1f) v.Fail("from and to are the same point");
        // Must stay ahead of the "spacing" read, which falls back on it.
        if (p.kind == "treeRow") p.spacing = 12;
    } else {
        p.position = Point(v["position"]);
    }
    p.yawDeg = float(v.Number("yaw", -WorldMap::kMaxSize, WorldMap::kMaxSize, p.yawDeg));
    if (v.Has("size")) {
        Vec3 s = Point(v["size"]);
        // Point puts 0 in y for a two-number size, which would fail the check below, so the kind's
        // height is used: a barn of [10, 12] becomes {10, 9, 12}.
        if (v["size"].size() == 2) s = {s.x, def->size.y, s.z};
        // Segments may have depth 0, as their defaults do: their length comes from the two ends.
        if (!(s.x > 0 && s.y > 0 && (def->segment || s.z > 0)))
            v.Fail("size", "every side must be above 0");
        p.size = s;
    }
    p.color = v.Color("color", p.color);
    p.solid = v.Bool("solid", p.solid);
    p.spacing = float(v.Number("spacing", 1, WorldMap::kMaxSize, p.spacing));
    // `to` stays at its initial value for kinds that are not segments; for segments both ends must
    // lie on the map.
    for (const Vec3& q : {p.position, p.to}) CheckOnMap(v, q, map);
    return p;
}

std::vector<MapProp> ReadProps(const JsonField& list, const WorldMapData& map) {
    list.Count(0, WorldMap::kMaxProps, "prop");
    std::vector<MapProp> out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(ReadProp(list.Item(i), map));
    return out;
}

}  // namespace

// Looks the kind up in the table, so a prop whose kind is unknown or still empty is not a segment.
bool MapProp::isSegment() const {
    const KindDefaults* def = FindKind(kind);
    return def && def->segment;
}

bool WorldMapData::Contains(const Vec3& p, float margin) const {
    // The margin shrinks the square on every side: a 600 m map with margin 10 takes x and z up to
    // 290, edge included. A negative margin widens it.
    const float h = size / 2 - margin;
    return std::fabs(p.x) <= h && std::fabs(p.z) <= h;
}

std::filesystem::path WorldMap::DefaultFile() { return ContentFolder::File("world/map.json"); }

bool WorldMap::KnownKind(const std::string& kind) { return FindKind(kind) != nullptr; }

bool WorldMap::Load(const std::filesystem::path& file, WorldMapData& out, std::string& error) {
    const std::string name = file.filename().string();
    try {
        return Parse(JsonFile::ReadText(file, name, JsonLimits{}.maxBytes), name, out, error);
    } catch (const ContentError& e) {
        // Covers a failed read; Parse catches its own ContentErrors and returns false itself.
        error = e.what();
        return false;
    }
}

bool WorldMap::Parse(const std::string& text, const std::string& fileName, WorldMapData& out,
                     std::string& error) {
    // Filled apart from `out`, which is assigned only at the end, so a ContentError halfway leaves
    // the caller's map untouched.
    WorldMapData map;
    try {
        const nlohmann::json root = JsonFile::Parse(text, fileName);
        const JsonField doc(root, fileName);
        doc.ExpectRecord("map record");
        // Has to be read before any road or prop, since CheckOnMap measures against it.
        map.size = float(doc.Number("size", kMinSize, kMaxSize, map.size));
        map.groundColor = doc.Color("groundColor", map.groundColor);
        map.roadColor = doc.Color("roadColor", map.roadColor);
        const JsonField roads = doc.List("roads", 0, kMaxRoads, "road");
        for (size_t i = 0; i < roads.size(); ++i) {
            const JsonField r = roads.Item(i);
            r.ExpectRecord("road record");
            MapRoad road;
            road.name = r.Text("name", r.path());
            road.width = float(r.Number("width", 0.5, 100, road.width));
            road.closed = r.Bool("closed", false);
            const JsonField points = r.List("points", 2, kMaxRoadPoints, "point");
            for (size_t k = 0; k < points.size(); ++k) {
                road.points.push_back(Point(points.Item(k)));
                // Passes the point's own field, so the failure is reported on that point and not
                // on the whole road.
                CheckOnMap(points.Item(k), road.points.back(), map);
            }
            map.roads.push_back(std::move(road));
        }
        map.props = ReadProps(doc["props"], map);
        const JsonField scenery = doc["scenery"];
        if (scenery.present()) {
            scenery.ExpectRecord("record of prop lists");
            // Goes through the keys actually in the file, so a misspelt set name is refused
            // instead of being silently skipped.
            for (auto it = scenery.raw().begin(); it != scenery.raw().end(); ++it) {
                static const char* const kSets[] = {"farming",    "freemode", "transport",
                                                    "checkpoint", "hut",      "extra"};
                bool known = false;
                for (const char* set : kSets) known = known || it.key() == set;
                if (!known) scenery.Fail(it.key(), "unknown scenery set");
                // The limit on props applies to each set separately, not to their sum.
                map.scenery[it.key()] = ReadProps(scenery.Entry(it.key()), map);
            }
        }
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    out = std::move(map);
    return true;
}

}  // namespace furrow
