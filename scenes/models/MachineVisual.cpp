/*
 * Turns a machine kind into scene objects and physical measurements, and dresses filling stations
 * in a similar way. A table gives each kind its boxes, hitch, mass and marker heights; the shapes
 * come from the shared model library. For a machine, the measurements are copied first, then the
 * model is built under the root, and after that its parts are looked up by name, since they don't
 * exist earlier. The harvester takes a separate path and returns early. Pointers in the result
 * stay null where a kind or its model has no such part, so callers must check them.
 */
#include "scenes/models/MachineVisual.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Models.h"
#include "scenes/models/ModelLibrary.h"

namespace furrow {
namespace {

/// What the wiring needs of each kind besides its shapes: the solid box, the working reach,
/// where copies are dropped, how high its marker floats, and the wheels of the towed ones.
struct KindLayout {
    // Boxes are a full size plus a centre, in the machine root's frame: a height of 1.6 centred at
    // 0.2 spans y from -0.6 to 1.0.
    Vec3 bodySize, bodyCenter;
    Vec3 workSize, workCenter;
    Vec3 hitchPoint;
    Vec3 spawnPoint;
    // Measured from the root's origin, not from the ground: a rigid kind's 2.6 floats 3.2 m above
    // the ground, because its origin is already 0.6 m up.
    float markerHeight;
    float mass;
    // Null means the kind drops no copies, and no template is built.
    const char* spawnTemplate;  // model copied by the liner, haymaker and picker
    const char* indicator;      // the sowing / spraying sign
    float indicatorHeight;
};

// Rigid kinds stand 0.6 m above the ground at their origin (the hitch point): their working
// box reaches from below the ground to 1 m above the hitch, so it meets the cells also when a
// big tractor carries the tool 1.5 m higher.
constexpr float kRigidWorkY = -0.4f, kRigidWorkH = 2.8f;

KindLayout LayoutOf(machineType kind) {
    switch (kind) {
        case machineType::grassCutter:
            return {{1.8f, 1.6f, 1.4f},
                    {0, 0.2f, -1.1f},
                    {3.8f, kRigidWorkH, 1.2f},
                    {0, kRigidWorkY, -1.2f},
                    {},
                    {0, -0.6f, -2.0f},
                    2.6f,
                    500,
                    nullptr,
                    nullptr,
                    0};
        // The drop point is 1.3 m off centre in x, so the swath lands to one side and not behind
        // the middle.
        case machineType::grassLiner:
            return {{3.4f, 1.4f, 3.2f},
                    {0, 0, -2.1f},
                    {3.6f, kRigidWorkH, 1.4f},
                    {0, kRigidWorkY, -2.2f},
                    {},
                    {-1.3f, -0.6f, -2.4f},
                    2.4f,
                    600,
                    "swath",
                    nullptr,
                    0};
        // First of the towed kinds, whose origin is on the ground, so the hitch needs real
        // coordinates. In each of them the solid box ends short of the hitch: here its front is at
        // 0.4 + 1.8 = 2.2, with the hitch at 2.72.
        case machineType::haymaker:
            return {{3.2f, 1.6f, 3.6f},
                    {0, 0.8f, 0.4f},
                    {4.4f, 2.5f, 1.4f},
                    {0, 0.5f, -0.4f},
                    {0, 0.6f, 2.72f},
                    {0, 0.4f, -1.2f},
                    3.0f,
                    700,
                    "hayRow",
                    nullptr,
                    0};
        // The working box sits far forward, z from 5.6 to 7.0, just behind the hitch at 7.3, while
        // the bale's drop point lies behind it at 4.6.
        case machineType::grassPicker:
            return {{2.4f, 2.2f, 10.8f},
                    {0, 1.3f, 1.7f},
                    {2.0f, 2.5f, 1.4f},
                    {0, 0.5f, 6.3f},
                    {0, 0.6f, 7.3f},
                    {0, 1.37f, 4.6f},
                    4.2f,
                    2200,
                    "bale",
                    nullptr,
                    0};
        // Both boxes are shifted 0.3 m in x together; moving one without the other would part the
        // worked strip from the tool.
        case machineType::landHorsch:
            return {{2.2f, 1.4f, 3.6f},
                    {0.3f, 0.1f, -1.9f},
                    {3.0f, kRigidWorkH, 1.5f},
                    {0.3f, kRigidWorkY, -2.2f},
                    {},
                    {0, -0.6f, -2.5f},
                    2.2f,
                    800,
                    nullptr,
                    nullptr,
                    0};
        case machineType::ruchAxis:
            return {{3.0f, 1.6f, 1.8f},
                    {0, 0.3f, -1.2f},
                    {3.2f, kRigidWorkH, 1.2f},
                    {0, kRigidWorkY, -1.5f},
                    {},
                    {0, -0.6f, -2.2f},
                    2.6f,
                    900,
                    nullptr,
                    "indicatorSeeds",
                    2.0f};
        case machineType::waterTanker:
            return {{2.4f, 2.4f, 4.8f},
                    {0, 1.3f, 0.2f},
                    {6.0f, 2.5f, 1.4f},
                    {0, 0.5f, -2.0f},
                    {0, 0.6f, 3.15f},
                    {0, 0.4f, -2.4f},
                    3.6f,
                    1800,
                    nullptr,
                    nullptr,
                    0};
        case machineType::pesticideSeeds:
            return {{2.4f, 1.9f, 1.6f},
                    {0, 0.5f, -0.8f},
                    {3.2f, kRigidWorkH, 1.2f},
                    {0, kRigidWorkY, -1.0f},
                    {},
                    {0, -0.6f, -1.6f},
                    2.8f,
                    700,
                    nullptr,
                    "indicatorPesticide",
                    2.4f};
        case machineType::sprayingTanker:
            return {{2.4f, 2.4f, 4.6f},
                    {0, 1.2f, 0.3f},
                    {6.0f, 2.5f, 1.4f},
                    {0, 0.5f, -1.7f},
                    {0, 0.6f, 3.0f},
                    {0, 0.4f, -2.2f},
                    3.4f,
                    1600,
                    nullptr,
                    "indicatorSpray",
                    3.2f};
        case machineType::trolly:
            return {{2.4f, 2.0f, 5.6f},
                    {0, 1.3f, 0.1f},
                    {2.4f, 2.0f, 1.2f},
                    {0, 1.0f, 0},
                    {0, 0.6f, 4.25f},
                    {0, 0.4f, -3.0f},
                    3.4f,
                    1500,
                    nullptr,
                    nullptr,
                    0};
        // The working box starts at z = 3.8, just ahead of the solid box's front at 3.7, so cells
        // are met before the body reaches them. The marker height is 0 because the harvester gets
        // no highlighter.
        case machineType::harvester:
            return {{3.2f, 3.6f, 7.4f},
                    {0, 2.2f, 0},
                    {6.2f, 2.5f, 1.6f},
                    {0, 0.5f, 4.6f},
                    {},
                    {0, 0.4f, -4.0f},
                    0,
                    9000,
                    nullptr,
                    nullptr,
                    0};
        case machineType::grassCutterFreeMode:
            return {{2.5f, 1.4f, 1.3f},
                    {0, 0, -1.0f},
                    {2.8f, kRigidWorkH, 1.2f},
                    {0, kRigidWorkY, -1.1f},
                    {},
                    {0, -0.6f, -1.8f},
                    2.0f,
                    500,
                    nullptr,
                    nullptr,
                    0};
        case machineType::landHorschFreeMode:
            return {{2.9f, 1.4f, 1.9f},
                    {0, 0, -1.3f},
                    {3.0f, kRigidWorkH, 1.4f},
                    {0, kRigidWorkY, -1.4f},
                    {},
                    {0, -0.6f, -2.4f},
                    2.0f,
                    700,
                    nullptr,
                    nullptr,
                    0};
    }
    // Reached for a value outside the listed kinds. The recursion ends at once, since grassCutter
    // has its own case.
    return LayoutOf(machineType::grassCutter);
}

/// Trailer wheels from the model's wheel parts (origin on the ground): the suspension top sits
/// a little above the hub so the tyre rests on the ground under its own weight.
VehicleSettings WheelsFrom(const ModelData& model) {
    // The trailer preset supplies all settings but the wheels, which are replaced by the model's
    // own.
    VehicleSettings s = VehicleSettings::TrailerWheels();
    s.wheels.clear();
    // Parts with a parent are skipped, because the position is used as it stands, with no parent
    // offset added. A hub at y = 0.4 gives a suspension top at 0.7. A model without such parts
    // yields an empty wheel list.
    for (const PartData& p : model.parts)
        if (p.wheelRadius > 0 && p.parent.empty())
            s.wheels.push_back(
                {{p.position.x, p.position.y + 0.3f, p.position.z}, p.wheelRadius, false, false});
    return s;
}

// Reuses the first direct child called "Model", so a root prepared beforehand keeps its object.
GameObject* ModelRoot(World& world, GameObject& root) {
    for (size_t i = 0; i < root.childCount(); ++i)
        if (root.child(i)->name() == "Model") return root.child(i);
    return world.CreateObject("Model", &root);
}

// Tries each object's FindChild before descending into its children, depth first, so with
// duplicate names the first hit in child order wins. Returns null when nothing matches.
GameObject* Find(GameObject* model, const char* part) {
    if (!model) return nullptr;
    if (GameObject* direct = model->FindChild(part)) return direct;
    for (size_t i = 0; i < model->childCount(); ++i)
        if (GameObject* deeper = Find(model->child(i), part)) return deeper;
    return nullptr;
}

/// The harvester keeps the model made in code; its states and pouring effect come from data.
void BuildHarvester(World& world, ModelLibrary& lib, GameObject& model, MachineVisual& v) {
    auto paint = MaterialLibrary::Of(world).GetOrCreate("HarvesterPaint", Color::Hex(0x3A9A3A));
    GameObject* body = Models::Harvester(world, "Harvester", paint, &model);
    // Runs after the body is built, so the model handed over already holds its parts.
    lib.AddAnimation("harvester", *v.animator, model);
    if (GameObject* pipe = body->FindChild("Pipe")) {
        // A child of the pipe, so the effect follows it when it moves; the offset is in the pipe's
        // frame. Without a "Pipe" part, pourFx stays null.
        GameObject* pour = world.CreateObject("Pour", pipe);
        pour->transform().SetLocalPosition({0, -0.15f, 4.1f});
        pour->SetActive(false);
        lib.AddEffect(*pour, "seedPour");
        v.pourFx = pour;
    }
}

}  // namespace

// The root may already carry an Animator and a "Model" child, and both are reused. The
// highlighter, sign and template are added directly under the root on each call, with no check for
// earlier ones, so build a given root once.
MachineVisual BuildMachineVisual(MachineVisualContext& ctx, machineType kind, GameObject& root) {
    World& world = ctx.world;
    ModelLibrary& lib = ModelLibrary::Shared();
    const KindLayout layout = LayoutOf(kind);
    MachineVisual v;
    v.bodySize = layout.bodySize;
    v.bodyCenter = layout.bodyCenter;
    v.workSize = layout.workSize;
    v.workCenter = layout.workCenter;
    v.hitchPoint = layout.hitchPoint;
    v.spawnPoint = layout.spawnPoint;
    v.mass = layout.mass;
    v.model = ModelRoot(world, root);
    v.animator = root.GetComponent<Animator>();
    if (!v.animator) v.animator = root.AddComponent<Animator>();

    // Leaves before the name lookups and the marker, so workFx, load, highlighter, indicator and
    // spawnTemplate stay null.
    if (kind == machineType::harvester) {
        BuildHarvester(world, lib, *v.model, v);
        v.wheels = VehicleSettings::Harvester();
        return v;
    }
    const std::string name = MachineKindName(kind);
    const ModelData* data = lib.Find(name);
    // With no model data the caller still gets the measurements, the model root and the animator,
    // but default wheels and null parts.
    if (!data) return v;
    lib.BuildInto(world, name, *v.model, v.animator);
    v.wheels = IsTowedKind(kind) ? WheelsFrom(*data) : VehicleSettings();
    // These searches must follow BuildInto, which fills the model they look through.
    v.workFx = Find(v.model, "Effect");
    v.load = Find(v.model, "Load");
    v.pourFx = Find(v.model, "Pour");
    v.containerforGrass = Find(v.model, "BaleIntake");
    v.grassHolder = Find(v.model, "BaleHolder");

    // Placed under the root and not the model, at the body box's middle in z, so it floats over
    // the machine and not over the hitch.
    v.highlighter = lib.Build(world, "highlighter", &root, "highlighter");
    if (v.highlighter) {
        v.highlighter->transform().SetLocalPosition({0, layout.markerHeight, layout.bodyCenter.z});
    }
    if (layout.indicator) {
        v.indicator = lib.Build(world, layout.indicator, &root, "indicator");
        if (v.indicator) {
            v.indicator->transform().SetLocalPosition(
                {0, layout.indicatorHeight, layout.bodyCenter.z});
            // Starts hidden; whoever runs the sowing or spraying shows it.
            v.indicator->SetActive(false);
        }
    }
    // The template itself is not moved to the drop point; that is returned separately in
    // spawnPoint.
    if (layout.spawnTemplate) {
        v.spawnTemplate = lib.Build(world, layout.spawnTemplate, &root, "spawnTemplate");
        if (v.spawnTemplate) v.spawnTemplate->SetActive(false);
    }
    return v;
}

// Both reference parameters are overwritten; highlighter takes whatever the library's Build
// returns.
void BuildStationVisual(MachineVisualContext& ctx, const std::string& kind, GameObject& station,
                        GameObject*& highlighter, GameObject*& fillingParticle) {
    World& world = ctx.world;
    ModelLibrary& lib = ModelLibrary::Shared();
    std::string model = "station" + kind;
    // The guard matters because substr(1) throws on an empty string. "water" becomes
    // "stationWater".
    if (!kind.empty())
        model = "station" + std::string(1, char(std::toupper(kind[0]))) + kind.substr(1);
    lib.Build(world, model, &station, "Model");
    highlighter = lib.Build(world, "stationMarker", &station, "highlighter");
    fillingParticle = world.CreateObject("fillingParticle", &station);
    fillingParticle->transform().SetLocalPosition({0, 3.1f, 0});
    // Drops the seven letters of "station" to reuse the capitalised kind: "stationWater" gives
    // "fillWater". An empty kind gives plain "fill".
    const std::string effect = "fill" + model.substr(7);
    lib.AddEffect(*fillingParticle, effect);
    fillingParticle->SetActive(false);
}

}  // namespace furrow
