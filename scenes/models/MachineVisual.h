#pragma once
// The looks of the farming machines, stations and field cells, built from the models in
// assets/models/ for the farm wiring to hold on to.
#include <memory>
#include <string>

#include "game/farming/MachineKind.h"
#include "platform/core/Math.h"
#include "platform/vehicle/VehicleSettings.h"

namespace furrow {

class Animator;
class GameObject;
class Material;
class Mesh;
class World;

struct MachineVisualContext {
    World& world;
};

/// What the looks of one machine give the farm wiring. Geometry is in the machine root's frame:
/// +Z forward (the tractor stands at +Z, in front). Rigid kinds (0, 1, 4, 5, 7, 11, 12): the
/// origin is the hitch point, 0.6 m above the ground (the tractor's hitch height), so their ground
/// is at y = -0.6. Towed kinds (2, 3, 6, 8, 9) and the harvester: origin on the ground under the
/// body's middle, carried by `wheels`.
struct MachineVisual {
    Animator* animator = nullptr;         // on the root, with the kind's states
    GameObject* model = nullptr;          // root child "Model"
    GameObject* highlighter = nullptr;    // appended to the root, shown; null for the harvester
    GameObject* workFx = nullptr;         // particleFx (hidden), inside the model
    GameObject* indicator = nullptr;      // seedSprite, kinds 5, 7, 8 (hidden)
    GameObject* load = nullptr;           // objectInMachine, kinds 5..8; trolley: seedsInTrolly
    GameObject* pourFx = nullptr;         // harvester: seedParticles; trolley: dustParticles
    GameObject* spawnTemplate = nullptr;  // kinds 1, 2, 3: hidden template (swath, hay row, bale)
    GameObject* containerforGrass = nullptr;
    GameObject* grassHolder = nullptr;
    Vec3 bodySize{2.4f, 1.2f, 1.6f}, bodyCenter{0, 0.8f, 0};
    Vec3 workSize{2.6f, 2.5f, 1.2f}, workCenter{0, 0.5f, -0.6f};
    Vec3 hitchPoint{0, 0.6f, 1.2f};
    Vec3 spawnPoint{0, 0.3f, -1.5f};
    float mass = 600;
    VehicleSettings wheels;
};

/// Builds the machine's looks into root's child "Model" (made when missing), its animator
/// states and its highlighter (appended to the root).
MachineVisual BuildMachineVisual(MachineVisualContext& ctx, machineType kind, GameObject& root);

/// A filling station's looks under `station`: the building, its marker (`highlighter`, shown) and
/// the filling effect at its spout (`fillingParticle`, hidden). `kind`: seeds, water, pesticide or
/// chemicals.
void BuildStationVisual(MachineVisualContext& ctx, const std::string& kind, GameObject& station,
                        GameObject*& highlighter, GameObject*& fillingParticle);

/// A field cell's looks: child 0 the ground, 1 and 2 the overlays, both hidden (the level shows
/// one). Job pesticideSeeds: child 1 holds four plants 0..3 with MeshRenderers.
void BuildCellLooks(MachineVisualContext& ctx, machineType job, float cellSize, GameObject& cell);

/// What worked cells turn into (CropsCollision materials; free mode farm 2 un/farmed).
struct WorkedCellLooks {
    std::shared_ptr<Material> farmedMat, ruchAxisFarmedMat, wateredLand, pesticideSeeds,
        sparyedLand, harvestedMat, unFarmedLandMat, freeFarmedLandMat;
    std::shared_ptr<Mesh> pesticideSeedFarmed;
};
WorkedCellLooks BuildWorkedCellLooks(MachineVisualContext& ctx);

}  // namespace furrow
