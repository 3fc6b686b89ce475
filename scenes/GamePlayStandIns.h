#pragma once
// Plain box looks for machines, stations and field cells: what the farm wiring is built and
// tested on, and what the game shows for a kind that has no model of its own.
#include <memory>
#include <string>

#include "game/farming/MachineKind.h"
#include "scenes/GamePlayMachineParts.h"

namespace furrow {

class GameObject;
class Material;
class Mesh;
class World;

/// Adds "Model" (child 0), the highlighter, effects and loads to `root` and an Animator with the
/// kind's states on it.
MachineParts StandInMachine(World& world, machineType kind, GameObject& root);

/// A station's marker and its filling effect (hidden), as children of `station`.
void StandInStation(World& world, GameObject& station, GameObject*& highlighter,
                    GameObject*& fillingParticle);

/// Children 0 (ground), 1 and 2 (overlays, hidden) of a field cell worked by `job`.
void StandInCellLooks(World& world, machineType job, float cellSize, GameObject& cell);

/// What worked cells turn into.
struct WorkedLooks {
    std::shared_ptr<Material> farmedMat, ruchAxisFarmedMat, wateredLand, pesticideSeeds,
        sparyedLand, harvestedMat, freeFarmedLandMat, freeUnFarmedLandMat;
    std::shared_ptr<Mesh> pesticideSeedFarmed;
};
WorkedLooks StandInWorkedLooks(World& world);

}  // namespace furrow
