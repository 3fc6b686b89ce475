#pragma once
// A walkability grid of the ground plane for the autopilot: every solid, static box collider of
// the live scene that stands in the way of a tractor blocks the cells under it, grown by a
// clearance, and paths are found with A* and shortened to straight runs.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

class World;

class NavGrid {
  public:
    struct Settings {
        float cellSize = 1.5f;   // metres
        float clearance = 2.5f;  // metres kept between the vehicle's centre line and obstacles
        float minTop = 0.35f;    // obstacles lower than this (the ground) are ignored, metres
        float maxBottom = 2.5f;  // obstacles starting higher than this (canopies) are ignored
        float maxExtent = 1000;  // the grid never reaches further than this from the origin
    };

    NavGrid() = default;
    explicit NavGrid(const Settings& s) : settings_(s) {}

    /// Rasterises the static solid box colliders of the live scenes.
    void Build(World& world);
    bool empty() const { return cols_ == 0; }

    /// Waypoints from `from` to `to` (both included, on the ground), around obstacles; empty
    /// when no way exists. A start inside grown obstacles leaves by the nearest free cell; a
    /// goal inside them is replaced by the nearest free cell.
    std::vector<Vec3> FindPath(const Vec3& from, const Vec3& to) const;
    /// True when the straight run between two points crosses no blocked cell.
    bool Clear(const Vec3& a, const Vec3& b) const;
    bool Blocked(const Vec3& p) const;

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    size_t blockedCount() const;

  private:
    int Index(int c, int r) const { return r * cols_ + c; }
    bool InGrid(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }
    void CellOf(const Vec3& p, int& c, int& r) const;
    Vec3 CenterOf(int c, int r) const;
    bool BlockedCell(int c, int r) const { return !InGrid(c, r) || blocked_[size_t(Index(c, r))]; }
    int NearestFree(int c, int r) const;

    Settings settings_;
    float originX_ = 0, originZ_ = 0;
    int cols_ = 0, rows_ = 0;
    std::vector<uint8_t> blocked_;
};

}  // namespace furrow
