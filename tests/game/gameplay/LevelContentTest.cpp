// The shipped farming and transport levels against the map they are played on: every field, gate,
// machine and start stands clear of buildings, fences and trees; fields leave room to turn round;
// routes differ and grow; ad zones sit where the player stops. (The harvest field's percentages
// are checked with the loader's tests.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/WorldMap.h"

namespace furrow {
namespace {

/// A rectangle on the ground plane: centre, unit axes and half sizes.
struct Rect {
    float cx, cz;
    float ax, az;  // unit vector of the first axis; the second is (-az, ax)
    float hx, hz;
    std::string what;

    Rect Grown(float m) const { return {cx, cz, ax, az, hx + m, hz + m, what}; }
};

Rect AxisRect(float cx, float cz, float hx, float hz, std::string what) {
    return {cx, cz, 1, 0, hx, hz, std::move(what)};
}

/// Separating-axis test of two rectangles.
bool Overlap(const Rect& a, const Rect& b) {
    const float axes[4][2] = {{a.ax, a.az}, {-a.az, a.ax}, {b.ax, b.az}, {-b.az, b.ax}};
    const float dx = b.cx - a.cx, dz = b.cz - a.cz;
    for (const auto& n : axes) {
        auto reach = [&](const Rect& r) {
            return r.hx * std::fabs(r.ax * n[0] + r.az * n[1]) +
                   r.hz * std::fabs(-r.az * n[0] + r.ax * n[1]);
        };
        if (std::fabs(dx * n[0] + dz * n[1]) > reach(a) + reach(b)) return false;
    }
    return true;
}

/// Solid footprints of the map as a mode shows it.
std::vector<Rect> SolidFootprints(const WorldMapData& map, const std::vector<std::string>& sets) {
    std::vector<MapProp> props = map.props;
    for (const std::string& s : sets) {
        auto it = map.scenery.find(s);
        if (it != map.scenery.end())
            props.insert(props.end(), it->second.begin(), it->second.end());
    }
    std::vector<Rect> out;
    for (const MapProp& p : props) {
        if (!p.solid) continue;
        const std::string what = p.kind + " at (" + std::to_string(int(p.position.x)) + ", " +
                                 std::to_string(int(p.position.z)) + ")";
        if (p.isSegment()) {
            const float dx = p.to.x - p.position.x, dz = p.to.z - p.position.z;
            const float len = std::sqrt(dx * dx + dz * dz);
            out.push_back({(p.position.x + p.to.x) / 2, (p.position.z + p.to.z) / 2, dx / len,
                           dz / len, len / 2, p.size.x / 2, what});
        } else {
            // Yaw turns +Z toward +X; the first axis is the prop's local +X.
            const float yaw = p.yawDeg * 3.14159265f / 180;
            out.push_back({p.position.x, p.position.z, std::cos(yaw), -std::sin(yaw), p.size.x / 2,
                           p.size.z / 2, what});
        }
    }
    return out;
}

std::vector<Rect> Roads(const WorldMapData& map) {
    std::vector<Rect> out;
    for (const MapRoad& r : map.roads) {
        std::vector<Vec3> pts = r.points;
        if (r.closed) pts.push_back(pts.front());
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const float dx = pts[i + 1].x - pts[i].x, dz = pts[i + 1].z - pts[i].z;
            const float len = std::sqrt(dx * dx + dz * dz);
            out.push_back({(pts[i].x + pts[i + 1].x) / 2, (pts[i].z + pts[i + 1].z) / 2, dx / len,
                           dz / len, len / 2, r.width / 2, "road " + r.name});
        }
    }
    return out;
}

Rect FieldRect(const FieldData& f) {
    const float yaw = f.yawDeg * 3.14159265f / 180;
    return {f.center.x,
            f.center.z,
            std::cos(yaw),
            -std::sin(yaw),
            f.cellsX * f.cellSize / 2,
            f.cellsZ * f.cellSize / 2,
            "field " + f.name};
}

/// The first footprint `r` touches, or "" when it is clear.
std::string FirstHit(const Rect& r, const std::vector<Rect>& obstacles) {
    for (const Rect& o : obstacles)
        if (Overlap(r, o)) return o.what;
    return "";
}

Rect Spot(const Vec3& p, float half, std::string what) {
    return AxisRect(p.x, p.z, half, half, std::move(what));
}

struct Shipped {
    WorldMapData map;
    LevelFile<FarmingLevelData> farming =
        LevelLoader::LoadFarming(LevelLoader::DefaultDir() / "farming.json");
    LevelFile<TransportLevelData> transport =
        LevelLoader::LoadTransport(LevelLoader::DefaultDir() / "transport.json");
    Shipped() {
        std::string error;
        EXPECT_TRUE(WorldMap::Load(WorldMap::DefaultFile(), map, error)) << error;
        EXPECT_TRUE(farming.ok()) << farming.error;
        EXPECT_TRUE(transport.ok()) << transport.error;
    }
};

// Metres round a field kept free of anything solid: room for the tool behind the tractor to
// leave the last row and for the tractor to turn round into the next.
constexpr float kHeadland = 12;

TEST(LevelContent, FarmingFieldsLieClearOfRoadsAndPropsWithRoomToTurn) {
    Shipped s;
    ASSERT_EQ(s.farming.levels.size(), 10u);
    const std::vector<Rect> solid = SolidFootprints(s.map, {"farming", "hut"});
    const std::vector<Rect> roads = Roads(s.map);
    std::vector<Rect> fields;
    for (size_t i = 0; i < s.farming.levels.size(); ++i) {
        const FarmingLevelData& l = s.farming.levels[i];
        ASSERT_EQ(l.fields.size(), 1u) << "farming level " << i + 1 << " works one field";
        const Rect f = FieldRect(l.fields[0]);
        EXPECT_EQ(FirstHit(f, roads), "") << "farming level " << i + 1 << ": " << f.what;
        EXPECT_EQ(FirstHit(f.Grown(kHeadland), solid), "")
            << "farming level " << i + 1 << ": " << f.what << " has no headland";
        EXPECT_TRUE(s.map.Contains(l.fields[0].center, f.hx + kHeadland + 10));
        EXPECT_EQ(FirstHit(f, fields), "") << "farming level " << i + 1 << " shares a field";
        fields.push_back(f);
        for (size_t k = 0; k < l.wayPoints.size(); ++k)
            EXPECT_EQ(FirstHit(Spot(l.wayPoints[k].pose.position, 4, ""), solid), "")
                << "farming level " << i + 1 << ": wayPoints." << k;
        for (size_t k = 0; k < l.machines.size(); ++k)
            EXPECT_EQ(FirstHit(Spot(l.machines[k].pose.position, 5, ""), solid), "")
                << "farming level " << i + 1 << ": machines." << k;
        EXPECT_EQ(FirstHit(Spot(l.startPos.position, 4, ""), solid), "")
            << "farming level " << i + 1 << ": startPos";
    }
}

TEST(LevelContent, TransportRoutesAreClearAndEachLevelDrivesALongerOne) {
    Shipped s;
    ASSERT_EQ(s.transport.levels.size(), 10u);
    const std::vector<Rect> solid = SolidFootprints(s.map, {"transport", "extra"});
    float previous = 0;
    for (size_t i = 0; i < s.transport.levels.size(); ++i) {
        const TransportLevelData& l = s.transport.levels[i];
        const std::string level = "transport level " + std::to_string(i + 1);
        EXPECT_EQ(FirstHit(Spot(l.startPos.position, 4, ""), solid), "") << level << ": startPos";
        EXPECT_EQ(FirstHit(Spot(l.pickup.position, l.pickupSize.x / 2 + 2, ""), solid), "")
            << level << ": pickup";
        float length = Distance(l.startPos.position, l.pickup.position);
        Vec3 at = l.pickup.position;
        for (size_t k = 0; k < l.wayPoints.size(); ++k) {
            const Vec3& p = l.wayPoints[k].pose.position;
            EXPECT_EQ(FirstHit(Spot(p, 4, ""), solid), "") << level << ": wayPoints." << k;
            EXPECT_TRUE(s.map.Contains(p, 20)) << level << ": wayPoints." << k;
            length += Distance(at, p);
            at = p;
        }
        EXPECT_GT(length, previous * 1.04f) << level << " is no longer than the one before";
        previous = length;
        // The cargo is picked up before the finish, and not where it is delivered.
        EXPECT_GT(Distance(l.pickup.position, l.wayPoints.back().pose.position), 60) << level;
    }
}

TEST(LevelContent, RewardsGrowFromLevelToLevel) {
    Shipped s;
    for (size_t i = 1; i < s.farming.levels.size(); ++i)
        EXPECT_GT(s.farming.levels[i].levelReward, s.farming.levels[i - 1].levelReward) << i + 1;
    for (size_t i = 1; i < s.transport.levels.size(); ++i) {
        EXPECT_GT(s.transport.levels[i].levelReward, s.transport.levels[i - 1].levelReward)
            << i + 1;
        EXPECT_GT(s.transport.levels[i].timeReward, s.transport.levels[i - 1].timeReward) << i + 1;
    }
}

// Ad zones stand where the player stops anyway (the cargo being loaded, the hand-over to the
// harvester), so the advert is a break and not an ambush on the road.
TEST(LevelContent, AdZonesStandWhereThePlayerStopsAnyway) {
    Shipped s;
    int zones = 0;
    for (size_t i = 0; i < s.transport.levels.size(); ++i) {
        const TransportLevelData& l = s.transport.levels[i];
        if (!l.adZone) continue;
        ++zones;
        EXPECT_LT(Distance(l.adZone->pose.position, l.pickup.position), 3)
            << "transport level " << i + 1;
    }
    for (size_t i = 0; i < s.farming.levels.size(); ++i) {
        const FarmingLevelData& l = s.farming.levels[i];
        if (!l.adZone) continue;
        ++zones;
        ASSERT_TRUE(l.harvest) << "farming level " << i + 1 << ": an ad zone away from any stop";
        EXPECT_LT(Distance(l.adZone->pose.position, l.harvest->parking.pose.position), 3)
            << "farming level " << i + 1;
    }
    EXPECT_GE(zones, 1);
}

}  // namespace
}  // namespace furrow
