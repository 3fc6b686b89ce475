#pragma once
// What the autopilot should do next in the running level, read from the scene the way a player
// reads the screen: hitch the waiting machine, fill it at its station, load the cargo, work the
// field in passes, bring the harvester to the trolley, follow the route to the finish.
#include <cstdint>
#include <vector>

#include "game/autopilot/FieldCoverage.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace furrow {

class GameObject;
class VehicleController;
class World;

/// One thing to do: drive into an object, drive a course, or stand still.
struct AutopilotGoal {
    enum class Kind { None, Reach, Course, Hold };
    Kind kind = Kind::None;
    GameObject* target = nullptr;  // Reach
    /// Course: the points to drive, and a number that changes whenever the course does.
    const std::vector<CoursePoint>* course = nullptr;
    uint32_t courseId = 0;
};

class AutopilotErrands {
  public:
    /// The vehicle the player drives now: the harvester while it is live, else the tractor.
    static GameObject* LiveVehicle();

    /// The next goal for `vehicle`; `courseDone` says the last course given was driven to its end.
    AutopilotGoal Next(World& world, GameObject& vehicle, bool courseDone);

    /// The world's field-work settings (speeds, turning), also used by the benchmarks.
    FieldCoverage::Settings coverage;
    /// Plans field work as a new player works a field: each pass beside the last, overlapping
    /// more, and the tool driven a little past the field before each turn, so a wavering line
    /// leaves no strip standing.
    void SetPersonPlanning(bool person) { person_ = person; }

  private:
    AutopilotGoal FieldWork(GameObject& vehicle, GameObject* machine, bool courseDone);
    std::vector<GameObject*> CellsToWork(GameObject* machine) const;
    FieldCoverage::Tool ToolOf(GameObject& vehicle, GameObject* machine) const;
    float TurnRadius(GameObject& vehicle, GameObject* machine) const;
    GameObject* Hitchable(World& world, const Vec3& from) const;

    ObjectRef hitched_;      // the machine this run hitched
    ObjectRef courseField_;  // the field the course works
    std::vector<CoursePoint> course_;
    uint32_t courseId_ = 0;
    int rounds_ = 0;  // courses planned over the same field
    bool person_ = false;
};

}  // namespace furrow
