#include "game/autopilot/FieldCoverage.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace furrow {
namespace {

/// The plan is worked out in pass coordinates: u across the passes, v along them.
struct PassPoint {
    float u = 0, v = 0;
};

struct Pass {
    float u = 0;
    float vMin = 0, vMax = 0;  // the cells' extent along the pass
};

float Angle(const PassPoint& centre, const PassPoint& point) {
    return std::atan2(point.v - centre.v, point.u - centre.u);
}

/// Points on a circle from angle `from` to `to` (the start left out), turning counter-clockwise in
/// (u, v) when `ccw`.
void Arc(std::vector<PassPoint>& out, const PassPoint& centre, float radius, float from, float to,
         bool ccw, float spacing) {
    float sweep = to - from;
    if (ccw)
        while (sweep <= 1e-4f) sweep += 2 * kPi;
    else
        while (sweep >= -1e-4f) sweep -= 2 * kPi;
    const int n = std::max(2, int(std::ceil(std::fabs(sweep) * radius / spacing)));
    for (int i = 1; i <= n; ++i) {
        const float angle = from + sweep * float(i) / float(n);
        out.push_back({centre.u + radius * std::cos(angle), centre.v + radius * std::sin(angle)});
    }
}

/// A turn from (u0, at) heading `dir` along v into (u1, at) heading back.
std::vector<PassPoint> Turn(float u0, float u1, float at, float dir, float minRadius,
                            float spacing) {
    std::vector<PassPoint> out;
    const float gap = std::fabs(u1 - u0), side = u1 > u0 ? 1.0f : -1.0f;
    const PassPoint p0{u0, at}, p1{u1, at};
    if (gap >= 2 * minRadius) {
        // A quarter circle, straight across, a quarter circle: no further out than the radius.
        const float r = minRadius;
        const PassPoint c1{u0 + side * r, at}, c2{u1 - side * r, at};
        const PassPoint q1{c1.u, at + dir * r}, q2{c2.u, at + dir * r};
        const bool ccw = -side * dir > 0;
        Arc(out, c1, r, Angle(c1, p0), Angle(c1, q1), ccw, spacing);
        const int n = int(std::ceil(std::fabs(q2.u - q1.u) / spacing));
        for (int i = 1; i < n; ++i)
            out.push_back({q1.u + (q2.u - q1.u) * float(i) / float(n), q1.v});
        if (n > 0) out.push_back(q2);
        Arc(out, c2, r, Angle(c2, q2), Angle(c2, p1), ccw, spacing);
        return out;
    }
    // Bulb: swing out away from the next pass, round a circle of the least radius, and back in.
    const float r = minRadius;
    const float rise = std::sqrt(std::max(0.0f, 4 * r * r - (gap / 2 + r) * (gap / 2 + r)));
    const PassPoint c1{u0 - side * r, at}, c2{u1 + side * r, at};
    const PassPoint bulb{(u0 + u1) / 2, at + dir * rise};
    const PassPoint t1{(c1.u + bulb.u) / 2, (c1.v + bulb.v) / 2},
        t2{(c2.u + bulb.u) / 2, (c2.v + bulb.v) / 2};
    const bool outward = side * dir > 0;
    Arc(out, c1, r, Angle(c1, p0), Angle(c1, t1), outward, spacing);
    Arc(out, bulb, r, Angle(bulb, t1), Angle(bulb, t2), !outward, spacing);
    Arc(out, c2, r, Angle(c2, t2), Angle(c2, p1), outward, spacing);
    return out;
}

}  // namespace

FieldCoverage::FieldCoverage(const Vec3& origin, const Quat& rotation, float cellSize)
    : origin_(origin), rotation_(rotation), cellSize_(cellSize) {}

Vec3 FieldCoverage::ToWorld(float x, float z) const {
    Vec3 p = origin_ + rotation_ * Vec3{x, 0, z};
    p.y = origin_.y;
    return p;
}

int FieldCoverage::CellsPerPass(const Tool& tool, const Settings& settings) const {
    // A cell's trigger is 0.9 of the cell wide; the tool touches it while their boxes overlap.
    const float reach = 0.45f * cellSize_ + tool.width / 2 - settings.tolerance;
    if (reach <= 0) return 1;
    return std::clamp(int(std::floor(2 * reach / cellSize_)) + 1, 1,
                      std::max(1, settings.maxCellsPerPass));
}

std::vector<CoursePoint> FieldCoverage::Plan(const std::vector<Vec3>& cells, const Vec3& from,
                                             const Tool& tool, const Settings& settings) const {
    if (cells.empty()) return {};
    // Passes run along the longer side of what is left.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Vec3& c : cells) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
    }
    const bool alongZ = maxZ - minZ >= maxX - minX;
    auto toPass = [&](const Vec3& c) { return alongZ ? PassPoint{c.x, c.z} : PassPoint{c.z, c.x}; };
    auto toWorld = [&](const PassPoint& p) {
        return alongZ ? ToWorld(p.u, p.v) : ToWorld(p.v, p.u);
    };

    // Columns of cells across the passes, keyed on the cell grid.
    std::map<int, Pass> columns;
    const float half = 0.45f * cellSize_;
    for (const Vec3& c : cells) {
        const PassPoint p = toPass(c);
        const int key = int(std::lround(p.u / cellSize_ * 2));
        auto [it, fresh] = columns.try_emplace(key, Pass{p.u, p.v - half, p.v + half});
        if (!fresh) {
            it->second.vMin = std::min(it->second.vMin, p.v - half);
            it->second.vMax = std::max(it->second.vMax, p.v + half);
        }
    }
    // Neighbouring columns share a pass down their middle, as many as the tool reaches.
    const int perPass = CellsPerPass(tool, settings);
    std::vector<Pass> passes;
    float firstU = 0, lastU = 0;
    for (const auto& [key, column] : columns) {
        const bool join = !passes.empty() &&
                          column.u - firstU <= float(perPass - 1) * cellSize_ * 1.01f &&
                          column.u - lastU <= cellSize_ * 1.01f;
        if (join) {
            Pass& merged = passes.back();
            merged.u = (firstU + column.u) / 2;
            merged.vMin = std::min(merged.vMin, column.vMin);
            merged.vMax = std::max(merged.vMax, column.vMax);
        } else {
            passes.push_back(column);
            firstU = column.u;
        }
        lastU = column.u;
    }

    // Skip order keeps the turns wide: 0, stride, 1, stride + 1, ...
    const size_t n = passes.size();
    std::vector<size_t> order;
    const size_t stride = n <= 2 || !settings.skipOrder ? n : (n + 1) / 2;
    for (size_t i = 0; i < stride; ++i) {
        order.push_back(i);
        if (i + stride < n) order.push_back(i + stride);
    }
    if (n == 2 && order.size() == 1) order.push_back(1);

    const float lead = settings.settle + std::max(0.0f, tool.reach);
    const float trail = std::max(0.0f, -tool.reach) + settings.overrun;
    auto passStart = [&](const Pass& p, float dir) {
        return PassPoint{p.u, (dir > 0 ? p.vMin : p.vMax) - dir * lead};
    };
    auto passEnd = [&](const Pass& p, float dir) {
        return PassPoint{p.u, (dir > 0 ? p.vMax : p.vMin) + dir * trail};
    };

    // Of the four ways to run the order (mirrored across, first pass up or down), start nearest.
    const Vec3 local = rotation_.Inverse() * (from - origin_);
    const PassPoint at = toPass(local);
    bool mirror = false;
    float firstDir = 1, best = 1e18f;
    for (bool mirrored : {false, true})
        for (float dir : {1.0f, -1.0f}) {
            const Pass& p = passes[mirrored ? n - 1 - order[0] : order[0]];
            const PassPoint start = passStart(p, dir);
            const float squaredDistance =
                (start.u - at.u) * (start.u - at.u) + (start.v - at.v) * (start.v - at.v);
            if (squaredDistance < best) best = squaredDistance, mirror = mirrored, firstDir = dir;
        }

    if (settings.maxPasses > 0 && order.size() > size_t(settings.maxPasses))
        order.resize(size_t(settings.maxPasses));
    std::vector<CoursePoint> course;
    auto add = [&](const PassPoint& p, float kmh, bool working) {
        course.push_back({toWorld(p), kmh, working});
    };
    float dir = firstDir;
    for (size_t k = 0; k < order.size(); ++k) {
        const Pass& p = passes[mirror ? n - 1 - order[k] : order[k]];
        add(passStart(p, dir), settings.passKmh, true);
        const PassPoint end = passEnd(p, dir);
        add(end, settings.passKmh, true);
        if (k + 1 == order.size()) break;
        const Pass& next = passes[mirror ? n - 1 - order[k + 1] : order[k + 1]];
        const PassPoint nextStart = passStart(next, -dir);
        // Turn beyond whichever of the two pass ends reaches further out.
        const float pivot = dir > 0 ? std::max(end.v, nextStart.v) : std::min(end.v, nextStart.v);
        if (std::fabs(pivot - end.v) > 0.05f) add({p.u, pivot}, settings.turnKmh, false);
        for (const PassPoint& q :
             Turn(p.u, next.u, pivot, dir, settings.minTurnRadius, settings.spacing))
            add(q, settings.turnKmh, false);
        dir = -dir;
    }
    return course;
}

}  // namespace furrow
