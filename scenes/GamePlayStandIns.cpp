/*
 * Assembles simple figures from cubes and a few generated meshes. For a machine, one of three body
 * forms is chosen first (harvester, towed or rigid), and its measurements then place the marker,
 * fill, effects and drop point that the kind needs. The resulting objects are handed back in
 * MachineParts, with unused fields left at their defaults. Materials are shared by name through
 * the world's library, and parts that should not show at first are created inactive. Stations and
 * field cells are put together from the same helpers.
 */
#include "scenes/GamePlayStandIns.h"

#include <map>

#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/ParticlePresets.h"
#include "scenes/models/VehiclePresets.h"

namespace furrow {
namespace {

// One material per name in a world, so calls that reuse a name should pass the same colours. A
// glow of 0 means no emission.
std::shared_ptr<Material> Paint(World& world, const std::string& name, uint32_t hex,
                                uint32_t glow = 0) {
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    // Must be asked before GetOrCreate, after which the name would be found every time. It limits
    // the emission to the call that creates the material.
    const bool fresh = !lib.Find(name);
    auto m = lib.GetOrCreate(name, Color::Hex(hex));
    if (fresh && glow) m->SetEmission(Color::Hex(glow));
    return m;
}

// The size is applied as the object's own scale, so anything parented to a block would be
// stretched with it.
GameObject* Block(World& world, GameObject* parent, const std::string& name, const Vec3& center,
                  const Vec3& size, std::shared_ptr<Material> material) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(center);
    o->transform().SetLocalScale(size);
    o->AddComponent<MeshRenderer>(Meshes::Named("Cube"), std::move(material));
    return o;
}

GameObject* Effect(World& world, GameObject* parent, const std::string& name, const char* preset,
                   const Vec3& at) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    ParticlePresets::AddTo(*o, preset);
    o->SetActive(false);
    return o;
}

// Returns its argument so that it can wrap a creation call.
GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

// Free mode kinds share the colour of their ordinary counterparts. The switch has no default,
// which lets a compiler warn when a new kind is not listed; such a value would come out grey.
uint32_t PaintOf(machineType kind) {
    switch (kind) {
        case machineType::grassCutter:
        case machineType::grassCutterFreeMode:
            return 0xD62828;
        case machineType::grassLiner:
        case machineType::haymaker:
            return 0x2E9E3E;
        case machineType::grassPicker:
            return 0xF07818;
        case machineType::landHorsch:
        case machineType::landHorschFreeMode:
            return 0x2B6CD4;
        case machineType::ruchAxis:
        case machineType::pesticideSeeds:
            return 0xF2C500;
        case machineType::waterTanker:
            return 0x3FA7D6;
        case machineType::sprayingTanker:
            return 0x7B4FB8;
        case machineType::trolly:
            return 0xB23A2E;
        case machineType::harvester:
            return 0x4C9A2A;
    }
    return 0xCCCCCC;
}

// Changes its own copy of the settings. The stock wheel layout is made for an origin at chassis
// height, while these machines have theirs on the ground, so the wheels move up.
VehicleSettings Lifted(VehicleSettings s, float by) {
    for (WheelSettings& w : s.wheels) w.position.y += by;
    return s;
}

// Every machine gets the same seven states whatever its kind, so playing one of these names finds
// a state even where nothing moves.
void AddStates(Animator& animator) {
    for (const char* name : {"OpenMachine", "CloseMachine", "Working", "HayPicker", "Loading",
                             "Unloading", "TrollyOpen"}) {
        AnimationState state;
        state.name = name;
        state.length = 1;
        animator.AddState(state);
    }
}

}  // namespace

// The three branches set the body and work volumes, and the code after them reads those values, so
// a new branch must fill them in too. Mass and wheels are set just for the harvester and towed
// kinds; rigid tools keep the defaults.
MachineParts StandInMachine(World& world, machineType kind, GameObject& root) {
    MachineParts p;
    AddStates(*root.AddComponent<Animator>());
    // Must stay the first object created under the root, because the model is expected as child 0.
    p.model = world.CreateObject("Model", &root);
    auto paint = Paint(world, std::string("StandIn") + MachineKindName(kind), PaintOf(kind));
    auto dark = Paint(world, "StandInTrim", 0x333333);
    if (kind == machineType::harvester) {
        p.bodySize = {3.2f, 2.6f, 7.0f};
        p.bodyCenter = {0, 2.1f, 0};
        Block(world, p.model, "Body", p.bodyCenter, p.bodySize, paint);
        // The body ends at z 3.5 and the header covers 3.5 to 4.9, so they touch. The work volume
        // below starts at the same edge and runs to 5.1.
        Block(world, p.model, "Header", {0, 0.8f, 4.2f}, {5.5f, 0.8f, 1.4f}, dark);
        p.workSize = {5.6f, 2.0f, 1.6f};
        p.workCenter = {0, 0.6f, 4.3f};
        p.mass = 7000;
        p.wheels = Lifted(VehiclePresets::Get("harvester"), 1.8f);
        p.pour = Effect(world, &root, "seedParticles", "filling", {2.8f, 3.8f, 0});
    } else if (IsTowedKind(kind)) {
        const bool trolley = kind == machineType::trolly;
        p.bodySize = trolley ? Vec3{2.2f, 1.0f, 4.0f} : Vec3{2.2f, 1.2f, 3.0f};
        p.bodyCenter = {0, 1.3f, 0};
        // The hitch lies 0.9 ahead of the body and the drawbar fills the gap. For the trolley, 4
        // long, the body ends at z 2.0, the bar runs from 2.0 to 2.9 and the hitch is at 2.9.
        p.hitchPoint = {0, kHitchHeight, p.bodySize.z * 0.5f + 0.9f};
        Block(world, p.model, "Body", p.bodyCenter, p.bodySize, paint);
        Block(world, p.model, "Drawbar", {0, kHitchHeight, p.bodySize.z * 0.5f + 0.45f},
              {0.2f, 0.15f, 0.9f}, dark);
        // Centred on the rear edge, so the volume reaches 0.7 to either side of it: z -2.7 to -1.3
        // for the trolley.
        p.workCenter = {0, 0.5f, -p.bodySize.z * 0.5f};
        p.workSize = {2.8f, 1.6f, 1.4f};
        p.mass = trolley ? 1200 : 900;
        p.wheels = Lifted(VehiclePresets::Get("trailer"), 1.2f);
        if (trolley) {
            // The load grows from the bed floor, so its height is its scale.
            p.load = Hidden(world.CreateObject("seedsInTrolly", &root));
            p.load->transform().SetLocalPosition({0, 1.8f, 0});
            // The grain block is 1 high and centred at 0.5, so its bottom sits on the holder's
            // origin at the bed, y 1.8. Changing the y scale moves only the top: at 0.05 the layer
            // is 0.05 deep, at 1 it is 1.0 deep.
            p.load->transform().SetLocalScale({1, 0.05f, 1});
            Block(world, p.load, "Grain", {0, 0.5f, 0}, {2.0f, 1.0f, 3.8f},
                  Paint(world, "StandInGrain", 0xE8C547));
            p.pour = Effect(world, &root, "dustParticles", "dust", {0, 1.0f, -2.3f});
            p.cargo = Hidden(world.CreateObject("objectinTrolly", &root));
            auto crate = Paint(world, "Cargo", 0xA0522D);
            // Crates 1.1 high centred at 2.4 start at 1.85, just clear of the bed at 1.8, with a
            // gap of 0.5 between the two.
            Block(world, p.cargo, "crateA", {0, 2.4f, 0.8f}, {1.1f, 1.1f, 1.1f}, crate);
            Block(world, p.cargo, "crateB", {0, 2.4f, -0.8f}, {1.1f, 1.1f, 1.1f}, crate);
        }
    } else {
        // Rigid tools hang on the hitch: the ground is kHitchHeight below the origin.
        p.bodySize = {2.6f, 0.9f, 1.4f};
        // The frame covers z -1.6 to -0.2, entirely behind the hitch, which keeps it off the
        // towing tractor.
        p.bodyCenter = {0, -0.1f, -0.9f};
        Block(world, p.model, "Frame", p.bodyCenter, p.bodySize, paint);
        p.workCenter = {0, -0.8f, -1.0f};
        p.workSize = {2.8f, 2.8f, 1.2f};
    }
    // Upper face of the body, from which the parts below are stacked. For the trolley it is 1.3 +
    // 0.5 = 1.8, which puts the marker at 3.8.
    const float top = p.bodyCenter.y + p.bodySize.y * 0.5f;
    if (kind != machineType::harvester) {
        // Unlike the loads and effects, the highlighter is left active.
        p.highlighter = world.CreateObject("highlighter", &root);
        p.highlighter->transform().SetLocalPosition({0, top + 2.0f, 0});
        Block(world, p.highlighter, "Marker", {}, {0.8f, 0.8f, 0.8f},
              Paint(world, "StandInHighlighter", 0xF2C500, 0x6B5500));
    }
    // The trolley is not among these kinds, so the grain load set in its branch is not overwritten
    // here.
    const bool fills = kind == machineType::ruchAxis || kind == machineType::waterTanker ||
                       kind == machineType::pesticideSeeds || kind == machineType::sprayingTanker;
    if (fills) {
        p.load = Hidden(world.CreateObject("objectInMachine", &root));
        // A slab 0.2 thick centred 0.1 above the body rests exactly on it. It uses the body's z
        // because the frame of a rigid tool is not centred on the origin.
        Block(world, p.load, "Fill", {0, top + 0.1f, p.bodyCenter.z},
              {p.bodySize.x * 0.8f, 0.2f, p.bodySize.z * 0.8f},
              Paint(world, "StandInFill", 0x3FA7D6));
    }
    // The trolley and the harvester already have a `pour` effect, so they get none at the work
    // volume.
    if (kind != machineType::trolly && kind != machineType::harvester)
        p.effect = Effect(world, &root, "particleFx", fills ? "filling" : "dust", p.workCenter);
    // Three of the four filling kinds have an indicator; the water tanker has none.
    if (kind == machineType::ruchAxis || kind == machineType::pesticideSeeds ||
        kind == machineType::sprayingTanker)
        p.indicator = Hidden(Block(world, &root, "seedSprite", {0, top + 0.6f, 0},
                                   {0.4f, 0.4f, 0.4f}, Paint(world, "StandInSeed", 0x6DBE45)));
    if (kind == machineType::grassLiner || kind == machineType::haymaker ||
        kind == machineType::grassPicker) {
        p.drop = world.CreateObject("Drop", p.model);
        // The drop point lies 1.2 behind the centre of the work volume, beyond its rear face, so
        // what is dropped there is clear of the tool.
        p.drop->transform().SetLocalPosition(
            {0, kind == machineType::grassLiner ? -0.6f : 0.0f, p.workCenter.z - 1.2f});
        const bool bale = kind == machineType::grassPicker;
        p.spawnTemplate = Hidden(world.CreateObject(bale ? "bale" : "swath", &root));
        // The bale is a cube of 6 units, which measures 1.2 under a holder scaled by 0.2. The
        // swath spans y 0.05 to 0.55, just above the ground.
        Block(world, p.spawnTemplate, "Hay", {0, bale ? 0 : 0.3f, 0},
              bale ? Vec3{6, 6, 6} : Vec3{2.4f, 0.5f, 0.9f}, Paint(world, "StandInHay", 0xD9B45A));
    }
    if (kind == machineType::grassPicker) {
        // The stack's slot constants are for a bigger scene scale; the holder shrinks them onto
        // the bed.
        p.baleIntake = world.CreateObject("containerforGrass", p.model);
        p.baleIntake->transform().SetLocalPosition({0, 1.2f, -0.6f});
        p.baleIntake->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        p.baleHolder = world.CreateObject("grassHolder", p.model);
        p.baleHolder->transform().SetLocalPosition({0, 1.5f, 1.4f});
        p.baleHolder->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    }
    return p;
}

// Both pointer arguments are outputs and get overwritten. The tower belongs to the station and not
// to the highlighter, so it stays visible when the pad is hidden.
void StandInStation(World& world, GameObject& station, GameObject*& highlighter,
                    GameObject*& fillingParticle) {
    highlighter = world.CreateObject("highlighter", &station);
    Block(world, highlighter, "Pad", {0, 0.05f, 0}, {6, 0.1f, 6},
          Paint(world, "StandInStationPad", 0x3FA7D6, 0x0A2A40));
    Block(world, &station, "Tower", {4, 2.5f, 0}, {1.2f, 5, 1.2f},
          Paint(world, "StandInTrim", 0x333333));
    fillingParticle = Effect(world, &station, "fillingParticle", "filling", {3, 4, 0});
}

// Creates the ground and both overlays for every job, even where an overlay gets no mesh, so child
// indices 0 to 2 are valid on any cell.
void StandInCellLooks(World& world, machineType job, float cellSize, GameObject& cell) {
    struct CellMeshes {
        std::shared_ptr<Mesh> ground, grass, wheat, pile, plant;
    };
    // Meshes are built once per cell size and shared for the rest of the run, across worlds too,
    // while the materials come from each world's library. The key is the size in whole hundredths,
    // so 2.5 gives 250, and sizes that truncate to the same number share one set.
    static std::map<int, CellMeshes> cache;
    CellMeshes& m = cache[int(cellSize * 100)];
    // The lookup creates an empty entry for a new size, and a null ground mesh marks it as not yet
    // built.
    if (!m.ground) {
        m.ground = Meshes::Plane(cellSize, cellSize);
        m.grass = Meshes::CropTufts(cellSize, 0.6f, 3, FarmPalette::Get().grass);
        m.wheat = Meshes::CropTufts(cellSize, 1.0f, 4, FarmPalette::Get().wheat);
        m.pile = Meshes::Box({cellSize * 0.7f, 0.6f, cellSize * 0.5f}, FarmPalette::Get().hay);
        m.plant = Meshes::Cone(0.15f, 0.3f, 5, FarmPalette::Get().grass);
    }
    auto white = MaterialLibrary::Of(world).GetOrCreate("Scenery");
    // The five grass jobs lie on green ground; every other job gets brown soil.
    const bool soil = job != machineType::grassCutter && job != machineType::grassLiner &&
                      job != machineType::haymaker && job != machineType::grassPicker &&
                      job != machineType::grassCutterFreeMode;
    GameObject* g = world.CreateObject("ground", &cell);
    g->transform().SetLocalPosition({0, 0.04f, 0});
    g->AddComponent<MeshRenderer>(
        m.ground, soil ? Paint(world, "CropSoil", 0x8B5A2B) : Paint(world, "CropGround", 0x5FA83B));
    GameObject* first = Hidden(world.CreateObject("look1", &cell));
    GameObject* second = Hidden(world.CreateObject("look2", &cell));
    switch (job) {
        case machineType::grassPicker:
            first->transform().SetLocalPosition({0, 0.3f, 0});
            first->AddComponent<MeshRenderer>(m.pile, white);
            break;
        case machineType::pesticideSeeds:
            // The low bit of i picks the x side and i / 2 the z side, giving one plant per
            // quarter. In a cell of size 4, i = 2 lands at x -1, z 1.
            for (int i = 0; i < 4; ++i) {
                GameObject* p = world.CreateObject("plant." + std::to_string(i), first);
                p->transform().SetLocalPosition({cellSize * (i % 2 ? 0.25f : -0.25f), 0.04f,
                                                 cellSize * (i / 2 ? 0.25f : -0.25f)});
                p->AddComponent<MeshRenderer>(m.plant, white);
            }
            break;
        case machineType::waterTanker:
            first->AddComponent<MeshRenderer>(m.grass, white);
            break;
        case machineType::sprayingTanker:
        // These two jobs are the only ones that use the second overlay: wheat in the first and
        // grass in the second.
        case machineType::harvester:
            first->AddComponent<MeshRenderer>(m.wheat, white);
            second->AddComponent<MeshRenderer>(m.grass, white);
            break;
        // Bare soil jobs: both overlays exist but have no mesh.
        case machineType::landHorsch:
        case machineType::ruchAxis:
        case machineType::landHorschFreeMode:
            break;
        // Covers the remaining grass jobs and the trolley.
        default:
            first->AddComponent<MeshRenderer>(m.grass, white);
            break;
    }
}

WorkedLooks StandInWorkedLooks(World& world) {
    WorkedLooks w;
    w.farmedMat = Paint(world, "CropPloughed", 0x6E4523);
    w.ruchAxisFarmedMat = Paint(world, "CropSown", 0x7A5030);
    w.wateredLand = Paint(world, "CropWet", 0x5C3A1E);
    w.pesticideSeeds = Paint(world, "CropTreatedSoil", 0x6B4A2A);
    w.sparyedLand = Paint(world, "CropSprayed", 0x5E7A3A);
    w.harvestedMat = Paint(world, "CropStubble", 0xB89A4A);
    // Shares the ploughed material, so altering one alters both.
    w.freeFarmedLandMat = w.farmedMat;
    // Same name and colour as the soil in StandInCellLooks, so a cell given this material looks
    // like one that was never worked.
    w.freeUnFarmedLandMat = Paint(world, "CropSoil", 0x8B5A2B);
    // Twice as wide as the plants on an untreated cell and more than twice as tall, so the treated
    // ones stand out.
    w.pesticideSeedFarmed = Meshes::Cone(0.3f, 0.7f, 6, FarmPalette::Get().grass);
    return w;
}

}  // namespace furrow
