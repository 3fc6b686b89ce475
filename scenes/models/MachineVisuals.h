#pragma once
// The looks of the farming machines, stations and field cells, built from the models in
// assets/models/machines.json and stations.json for the farm wiring to hold on to.
#include <memory>
#include <string>

#include "game/farming/MachineKind.h"
#include "scenes/models/MachineParts.h"

namespace furrow {

class GameObject;
class Material;
class Mesh;
class World;
struct ModelSpec;

/// Builds the machine's looks as root child "Model" (made first when the root has none), puts
/// its animator states on an Animator on the root and appends its marker ("highlighter"), sign
/// ("seedSprite") and drop template. Effects, loads and the drop point ride inside the model's
/// parts. The harvester's marker is null.
/// `model` names a model to draw it with in place of its kind's (an unknown name is left alone).
MachineParts BuildMachineVisual(World& world, machineType kind, GameObject& root,
                                const std::string& model = "");
/// Why `model` cannot stand for a machine of `kind`: a working part, a state or the wheels its
/// kind's own model has and it lacks. Empty when it can.
std::string MachineModelProblem(machineType kind, const ModelSpec& model);

/// A filling station's looks under `station`: the building beside the bay (the tractor parks in
/// its middle facing +Z, the machine behind it under the spout), its marker
/// (`highlighter`, shown) and the filling effect at its spout (`fillingParticle`, hidden).
/// `kind`: "seeds", "water", "pesticide" or "chemicals".
void BuildStationVisual(World& world, const std::string& kind, GameObject& station,
                        GameObject*& highlighter, GameObject*& fillingParticle,
                        const std::string& model = "");

/// A field cell's looks: child 0 the ground, 1 and 2 the overlays, both hidden (the level shows
/// one). Job pesticideSeeds: child 1 holds four plants 0..3 with MeshRenderers.
void BuildCellLooks(World& world, machineType job, float cellSize, GameObject& cell);

/// The cut ground under a field whose cells are taken away when worked (grass jobs and the
/// picker's piles): one plane under the whole field. Other jobs get none.
void BuildFieldUnderlay(World& world, machineType job, float sizeX, float sizeZ, GameObject& field);

/// What worked cells turn into (CropsCollision's materials; free mode's farm 2 before and after).
struct FieldLooks {
    std::shared_ptr<Material> farmedMat, ruchAxisFarmedMat, wateredLand, pesticideSeeds,
        sparyedLand, harvestedMat, freeFarmedLandMat, freeUnFarmedLandMat;
    std::shared_ptr<Mesh> pesticideSeedFarmed;
};
/// Made once per world and shared by every field.
FieldLooks FieldLooksOf(World& world);

}  // namespace furrow
