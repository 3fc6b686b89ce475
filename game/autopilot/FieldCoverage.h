#pragma once
// Plans how a vehicle covers the cells of a field with its working tool: straight passes along
// the field's longer side, each wide enough for the tool to touch every cell it crosses, joined
// by turns the vehicle can drive (two quarter circles joined by a straight when the passes are
// far enough apart, a bulb turn when they are closer than the vehicle can turn). Passes are taken
// in a skip order (1, 1 + half, 2, 2 + half, ...) so the turns stay wide, or one beside the other.
// Only the cells given are planned, so the same planner also mops up the cells a first round
// missed.
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

/// One point of a course the autopilot drives, in world coordinates on the ground.
struct CoursePoint {
    Vec3 position;
    float kmh = 10;        // speed to drive through this point
    bool working = false;  // on a pass over the field (false: turning or on the way)
};

class FieldCoverage {
  public:
    /// What the vehicle works with: the tool's working box, across and along the vehicle.
    struct Tool {
        float width = 2.6f;  // metres across
        /// Metres from the vehicle's origin to the middle of the working box, along the vehicle:
        /// negative behind it (a hitched tool), positive ahead (a harvester's header).
        float reach = -3;
    };
    struct Settings {
        float passKmh = 16;
        float turnKmh = 8;
        float minTurnRadius = 5;  // metres the vehicle (and what it tows) needs to turn round
        float tolerance = 0.7f;   // metres the tool may stray from the pass and still touch
        float settle = 7;         // metres driven straight before the tool meets the field
        float overrun = 1.5f;     // metres the tool is driven past the last cell before a turn
        float spacing = 1.5f;     // metres between the points of a turn
        int maxCellsPerPass = 3;  // cells one pass may cover side by side
        int maxPasses = 0;        // passes planned at most (0: all), the nearest first
        /// Skip order (wide turns); off, each pass lies beside the last, as a new player works.
        bool skipOrder = true;
    };

    /// The field: its origin and rotation (cells lie on its local x/z grid) and the cell size.
    FieldCoverage(const Vec3& origin, const Quat& rotation, float cellSize);

    /// A course over `cells` (local positions of the cells still to work), starting with the pass
    /// end nearest `from` (world). Empty when there are no cells.
    std::vector<CoursePoint> Plan(const std::vector<Vec3>& cells, const Vec3& from,
                                  const Tool& tool, const Settings& settings) const;

    /// How many neighbouring cell columns one pass of `tool` covers.
    int CellsPerPass(const Tool& tool, const Settings& settings) const;

    Vec3 ToWorld(float x, float z) const;

  private:
    Vec3 origin_;
    Quat rotation_;
    float cellSize_;
};

}  // namespace furrow
