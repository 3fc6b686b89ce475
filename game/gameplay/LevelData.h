#pragma once
// Level content as read from assets/levels/*.json, one file per mode. The scene builder turns
// these records into level objects and their definitions; nothing here touches the world.
#include <optional>
#include <string>
#include <vector>

#include "game/farming/MachineKind.h"
#include "platform/core/Math.h"

namespace furrow {

/// A position (metres) and rotation in the world. Files give the rotation as "yaw" (degrees about
/// +Y) or as "rotation" [pitch, yaw, roll] in degrees.
struct PoseData {
    Vec3 position;
    Quat rotation;
};

/// A gate the tractor drives through: a checkpoint of a checkpoint level, or a route point of a
/// farming or transport level.
struct RoutePointData {
    PoseData pose;
    /// Size of the trigger volume in metres (width across the gate, height, depth along it).
    Vec3 size{10, 5, 3};
    /// Seconds added to the timer when passed (checkpoint levels).
    int timeToAdd = 0;
    /// The last point of a checkpoint or transport route: reaching it completes the level.
    bool isFinishPoint = false;
    /// Farming route points that are also a work place stay visible after they are reached.
    bool isOnObjective = false;
};

/// A field of crop cells, laid out as a grid of square cells centred on `center`.
struct FieldData {
    std::string name;
    Vec3 center;
    float yawDeg = 0;
    int cellsX = 0, cellsZ = 0;
    float cellSize = 3;  // metres
    std::string crop = "grass";
    int farm = 0;  // free mode: which farm's crop list the cells join (1 or 2)
    /// Story levels: the machine kind that works the field; it decides the cells' looks.
    machineType job = machineType::grassCutter;
};

/// A machine placed in a level (a tool, the trolley, the harvester). The pose is the machine's
/// place on the ground.
struct MachineData {
    machineType kind = machineType::grassCutter;
    PoseData pose;
    float cameraDistance = 0, cameraHeight = 0;  // follow camera while hitched, metres
    /// Where the tractor stands to hitch it (world); unset: right in front of its hitch point.
    std::optional<PoseData> stand;
    /// Towed kinds: how far the machine may swing (about Y, at most a drawbar's 80) and roll (about
    /// Z), degrees each side.
    float jointAngularY = 80, jointAngularZ = 10;
    /// Free mode: the farm the tool works (1 or 2).
    int farm = 0;
    /// The model it is drawn with; empty: its kind's own. A pack's level may name a model of
    /// its pack (checked when the pack is read).
    std::string model;
};

/// A trigger box placed in the world: a pose and a size (width, height, depth) in metres.
struct ZoneData {
    PoseData pose;
    Vec3 size{10, 4, 10};
};

/// A filling station bound to one of the level's machines.
struct StationData {
    std::string kind;  // "seeds", "water", "pesticide" or "chemicals"
    ZoneData zone;
    int machine = 0;  // index into the level's machines
    PoseData tractorPos;
    std::optional<PoseData> machinePos;
    /// The building's model; empty: the kind's own (as for a machine's model).
    std::string model;
};

/// The harvest: the harvester, the trolley's parking point, the unloading point and the finish.
struct HarvestData {
    MachineData harvester;
    ZoneData parking;
    PoseData trollyPos, tractorPos;
    ZoneData unloading;
    PoseData harvesterPos;
    ZoneData finish;
};

/// What every timed level shares: where the tractor starts, the time limit and the rewards.
/// Checkpoint and transport files give whole seconds and a fixed time reward; a farming file may
/// give part of a second and no time reward, as its level draws one each time it starts.
struct TimedLevelData {
    std::string name;
    PoseData startPos;
    float levelTime = 0;  // seconds
    int levelReward = 0;  // coins
    int timeReward = 0;   // coins; 0 in farming levels
};

struct CheckpointLevelData : TimedLevelData {
    std::vector<RoutePointData> checkPoints;
};

struct FarmingLevelData : TimedLevelData {
    std::vector<std::string> objectiveText;
    std::vector<RoutePointData> wayPoints;
    std::vector<PoseData> introPath;
    float introSpeed = 3;  // metres and degrees per second
    int cropNumber = 1;    // child of every crop cell shown at start: 1 or 2
    std::vector<FieldData> fields;
    std::vector<MachineData> machines;
    std::vector<StationData> stations;
    std::optional<MachineData> trolly;
    std::optional<HarvestData> harvest;
    /// Where the player expects a break: driving in asks for an interstitial. One at most.
    std::optional<ZoneData> adZone;
};

struct TransportLevelData : TimedLevelData {
    std::vector<std::string> objectiveText;
    PoseData pickup;  // the pickup zone where the cargo waits
    Vec3 pickupSize{8, 4, 8};
    std::vector<RoutePointData> wayPoints;
    std::vector<PoseData> introPath;
    float introSpeed = 3;
    MachineData trolly;
    std::optional<ZoneData> adZone;  // as in a farming level
};

struct FreeModeData {
    std::vector<PoseData> startPos;
    std::vector<FieldData> fields;
    std::vector<MachineData> machines;
};

}  // namespace furrow
