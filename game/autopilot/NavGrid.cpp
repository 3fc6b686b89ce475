/*
 * Turns the static box colliders of a world into a grid of free and blocked cells and searches it
 * for routes. Build gathers footprints and the map's bounds in one sweep, then sizes the grid and
 * marks the cells under each grown footprint. FindPath runs A* over those cells and thins the
 * result with Clear, which samples the same grid. The grid stays as built until Build is called
 * again, so scenery that changes later is not seen.
 */
#include "game/autopilot/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace furrow {
namespace {

struct Footprint {
    Vec3 center;        // world
    Vec3 axisX, axisZ;  // world, unit, on the ground plane
    float halfX, halfZ;
};

}  // namespace

void NavGrid::Build(World& world) {
    std::vector<Footprint> feet;
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (GameObject* o : world.AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& comp : o->components()) {
            auto* box = dynamic_cast<BoxCollider*>(comp.get());
            // A box with a rigidbody can move, so marking its cells would leave a stale obstacle
            // behind; triggers stop nothing.
            if (!box || !box->enabled() || box->isTrigger || box->attachedRigidbody()) continue;
            const Transform& t = o->transform();
            const Vec3 scale = t.lossyScale();
            const Vec3 size = Scale(box->size, scale);
            const Vec3 center = t.TransformPoint(box->center);
            // Extent limits on every side: the ground slab spans the map and sets its bounds.
            const Vec3 right = t.rotation() * Vec3::Right();
            const Vec3 fwd = t.rotation() * Vec3::Forward();
            // Half size of the upright rectangle round the turned box: a 4 by 2 m box turned 45
            // degrees gives 0.707 * 2 + 0.707 * 1, about 2.12 m each way.
            const float hx = size.x * 0.5f, hz = size.z * 0.5f;
            const float ex = std::fabs(right.x) * hx + std::fabs(fwd.x) * hz;
            const float ez = std::fabs(right.z) * hx + std::fabs(fwd.z) * hz;
            minX = std::min(minX, center.x - ex);
            maxX = std::max(maxX, center.x + ex);
            minZ = std::min(minZ, center.z - ez);
            maxZ = std::max(maxZ, center.z + ez);
            const float top = center.y + size.y * 0.5f, bottom = center.y - size.y * 0.5f;
            // Tested only after the bounds have grown: with the default settings, ground with its
            // top at 0 widens the grid yet blocks nothing, and so does a roof that starts at 3 m.
            if (top < settings_.minTop || bottom > settings_.maxBottom) continue;
            Vec3 ax{right.x, 0, right.z}, az{fwd.x, 0, fwd.z};
            feet.push_back({center, ax.Normalized(), az.Normalized(), hx, hz});
        }
    }
    // Still inverted means no box was counted. Zero columns is what empty() reports, and FindPath
    // then answers with the straight line.
    if (minX > maxX) {
        cols_ = rows_ = 0;
        blocked_.clear();
        return;
    }
    const float lim = settings_.maxExtent;
    minX = std::max(minX, -lim), maxX = std::min(maxX, lim);
    minZ = std::max(minZ, -lim), maxZ = std::min(maxZ, lim);
    const float cs = settings_.cellSize;
    originX_ = minX;
    originZ_ = minZ;
    cols_ = std::max(1, int(std::ceil((maxX - minX) / cs)));
    rows_ = std::max(1, int(std::ceil((maxZ - minZ) / cs)));
    blocked_.assign(size_t(cols_) * size_t(rows_), 0);
    const float grow = settings_.clearance;
    for (const Footprint& f : feet) {
        const float gx = f.halfX + grow, gz = f.halfZ + grow;
        const float ex = std::fabs(f.axisX.x) * gx + std::fabs(f.axisZ.x) * gz;
        const float ez = std::fabs(f.axisX.z) * gx + std::fabs(f.axisZ.z) * gz;
        int c0, r0, c1, r1;
        CellOf({f.center.x - ex, 0, f.center.z - ez}, c0, r0);
        CellOf({f.center.x + ex, 0, f.center.z + ez}, c1, r1);
        for (int r = std::max(0, r0); r <= std::min(rows_ - 1, r1); ++r)
            for (int c = std::max(0, c0); c <= std::min(cols_ - 1, c1); ++c) {
                // Only the cell's centre is tested, measured along the box's own axes, so a turned
                // fence does not block its whole upright rectangle.
                const Vec3 d = CenterOf(c, r) - f.center;
                const float lx = std::fabs(d.x * f.axisX.x + d.z * f.axisX.z);
                const float lz = std::fabs(d.x * f.axisZ.x + d.z * f.axisZ.z);
                if (lx <= gx && lz <= gz) blocked_[size_t(Index(c, r))] = 1;
            }
    }
}

size_t NavGrid::blockedCount() const {
    return size_t(std::count(blocked_.begin(), blocked_.end(), uint8_t(1)));
}

// Floors rather than truncates: half a metre before the origin is cell -1, where a plain cast
// would give 0. The result can be off the grid, so callers clamp or check it.
void NavGrid::CellOf(const Vec3& p, int& c, int& r) const {
    c = int(std::floor((p.x - originX_) / settings_.cellSize));
    r = int(std::floor((p.z - originZ_) / settings_.cellSize));
}

Vec3 NavGrid::CenterOf(int c, int r) const {
    return {originX_ + (float(c) + 0.5f) * settings_.cellSize, 0,
            originZ_ + (float(r) + 0.5f) * settings_.cellSize};
}

bool NavGrid::Blocked(const Vec3& p) const {
    int c, r;
    CellOf(p, c, r);
    return BlockedCell(c, r);
}

// Distance is counted in square rings, and within a ring the first free cell in row order wins.
// Returns -1 when every cell is blocked.
int NavGrid::NearestFree(int c, int r) const {
    // Breadth-first over rings of cells; the map is small enough for this to be quick.
    const int maxRing = std::max(cols_, rows_);
    for (int ring = 0; ring <= maxRing; ++ring)
        for (int dr = -ring; dr <= ring; ++dr)
            for (int dc = -ring; dc <= ring; ++dc) {
                if (std::max(std::abs(dr), std::abs(dc)) != ring) continue;
                const int cc = c + dc, rr = r + dr;
                if (InGrid(cc, rr) && !BlockedCell(cc, rr)) return Index(cc, rr);
            }
    return -1;
}

// Samples points along the run, both ends included: 10 m over 1.5 m cells is 16 steps of 0.625 m.
// A point off the grid counts as blocked.
bool NavGrid::Clear(const Vec3& a, const Vec3& b) const {
    const float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
    const int steps = std::max(1, int(len / (settings_.cellSize * 0.4f)));
    for (int i = 0; i <= steps; ++i)
        if (Blocked(Lerp(a, b, float(i) / float(steps)))) return false;
    return true;
}

std::vector<Vec3> NavGrid::FindPath(const Vec3& from, const Vec3& to) const {
    if (empty()) return {from, to};
    int sc, sr, gc, gr;
    CellOf(from, sc, sr);
    CellOf(to, gc, gr);
    sc = std::clamp(sc, 0, cols_ - 1), sr = std::clamp(sr, 0, rows_ - 1);
    gc = std::clamp(gc, 0, cols_ - 1), gr = std::clamp(gr, 0, rows_ - 1);
    int start = Index(sc, sr);
    int goal = Index(gc, gr);
    Vec3 end = to;
    if (blocked_[size_t(goal)]) {
        goal = NearestFree(gc, gr);
        if (goal < 0) return {};
        end = CenterOf(goal % cols_, goal / cols_);
    }
    // From a start inside a grown obstacle, the way out costs extra but is allowed.
    const size_t n = blocked_.size();
    std::vector<float> cost(n, 1e30f);
    std::vector<int> came(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    // Length of the shortest eight-way route with nothing in the way: 5 columns and 3 rows apart
    // is 5 + 0.414 * 3 = 6.24 cells. It must not exceed the real cost, or the first route to reach
    // the goal might not be the cheapest.
    auto h = [&](int i) {
        const float dx = std::fabs(float(i % cols_ - goal % cols_));
        const int rows = i / cols_ - goal / cols_;  // whole rows apart: integer division meant
        const float dz = std::fabs(float(rows));
        return (std::max(dx, dz) + 0.41421356f * std::min(dx, dz)) * settings_.cellSize;
    };
    cost[size_t(start)] = 0;
    open.push({h(start), start});
    const int dc[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    const int dr[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    bool found = false;
    while (!open.empty()) {
        auto [f, cur] = open.top();
        open.pop();
        if (cur == goal) {
            found = true;
            break;
        }
        const float g = cost[size_t(cur)];
        // The queue cannot lower an entry, so a cheaper route pushes the cell again and the older,
        // dearer entry is dropped here.
        if (f - h(cur) > g + 1e-3f) continue;  // a stale entry
        const int c = cur % cols_, r = cur / cols_;
        const bool curBlocked = blocked_[size_t(cur)] != 0;
        for (int k = 0; k < 8; ++k) {
            const int nc = c + dc[k], nr = r + dr[k];
            if (!InGrid(nc, nr)) continue;
            const int next = Index(nc, nr);
            const bool nextBlocked = blocked_[size_t(next)] != 0;
            // Blocked cells can be entered only from another blocked one, so a route that has come
            // out never goes back in.
            if (nextBlocked && !curBlocked) continue;
            // No cutting corners between two blocked cells.
            if (k >= 4 && !curBlocked && (BlockedCell(nc, r) || BlockedCell(c, nr))) continue;
            float step = (k < 4 ? 1.0f : 1.41421356f) * settings_.cellSize;
            if (nextBlocked) step *= 4;
            const float ng = g + step;
            if (ng < cost[size_t(next)]) {
                cost[size_t(next)] = ng;
                came[size_t(next)] = cur;
                open.push({ng + h(next), next});
            }
        }
    }
    if (!found) return {};
    std::vector<Vec3> cells;
    // The start keeps came at -1, as no step can undercut its cost of 0, and that ends the walk
    // back.
    for (int i = goal; i != -1; i = came[size_t(i)])
        cells.push_back(CenterOf(i % cols_, i / cols_));
    std::reverse(cells.begin(), cells.end());
    cells.front() = {from.x, 0, from.z};
    cells.back() = {end.x, 0, end.z};
    // Pull the string: keep only the corners the straight runs need.
    std::vector<Vec3> path{cells.front()};
    size_t anchor = 0;
    // A corner is kept at the last cell before the straight run from the anchor fails. Clear
    // always fails from a blocked anchor, so there the first free cell is kept instead: with cells
    // 0 and 1 blocked and 2 free, cell 2 becomes the anchor at i = 3.
    for (size_t i = 2; i < cells.size(); ++i)
        if ((!Clear(cells[anchor], cells[i]) && !Blocked(cells[anchor])) ||
            (Blocked(cells[anchor]) && !Blocked(cells[i - 1]))) {
            path.push_back(cells[i - 1]);
            anchor = i - 1;
        }
    if (cells.size() > 1) path.push_back(cells.back());
    return path;
}

}  // namespace furrow
