#pragma once
// The farming objects of a level, built from its records: machines, filling stations, the
// trolley and the harvest's harvester and trigger points.
#include <string>
#include <vector>

#include "game/gameplay/LevelData.h"

namespace furrow {

class GameObject;
class World;

/// A built machine: its root and its working part's object (null for the trolley).
struct BuiltMachine {
    GameObject* root = nullptr;
    GameObject* work = nullptr;
    GameObject* load = nullptr;   // what a station shows inside it once filling starts
    GameObject* cargo = nullptr;  // trolley: the transport cargo
    GameObject* pour = nullptr;   // harvester: grain from its pipe; trolley: its tipping grain
};

/// One machine (tool, trolley or harvester) named `name` under `parent`. Children: 0 "Model",
/// 1 "tractorPosition" (the stand pose), 2 "work" (working trigger), 3 "highlighter".
BuiltMachine BuildMachine(World& world, GameObject* parent, const std::string& name,
                          const MachineData& data);

/// The machines "machines.I" of a level under `level`.
std::vector<BuiltMachine> BuildMachines(World& world, GameObject* level,
                                        const std::vector<MachineData>& machines);

/// Filling stations "stations.I", each bound to its machine.
void BuildStations(World& world, GameObject* level, const std::vector<StationData>& stations,
                   const std::vector<BuiltMachine>& machines);

/// The harvester and the parking, unloading and finish points of the harvest level.
void BuildHarvest(World& world, GameObject* level, const HarvestData& data,
                  const BuiltMachine& trolly);

}  // namespace furrow
