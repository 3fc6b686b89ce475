#include "scenes/models/MachineVisuals.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "scenes/models/ModelLibrary.h"
#include "scenes/models/ParticlePresets.h"
#include "scenes/models/VehiclePresets.h"

namespace furrow {
namespace {

/// What the wiring needs of each kind besides its shapes: the solid box, the working reach,
/// where copies are dropped, how high its marker floats, and the wheels of the towed ones.
struct KindLayout {
    Vec3 bodySize, bodyCenter;
    Vec3 workSize, workCenter;
    Vec3 hitchPoint;
    Vec3 spawnPoint;
    float markerHeight;
    float mass;
    const char* spawnTemplate;  // model copied by the liner, haymaker and picker
    const char* indicator;      // the sowing / spraying sign
    float indicatorHeight;
};

// Towed kinds keep their solid box a metre short of the drawbar eye, so it clears the tractor
// through a turn, and well above the ground, so it never drags. Rigid kinds stand 0.6 m above the
// ground at their origin (the hitch point): their working box reaches from below the ground to 1 m
// above the hitch, so it meets the cells also when a big tractor carries the tool 1.5 m higher.
constexpr float kRigidWorkY = -0.4f, kRigidWorkH = 2.8f;

/// Height of a station's spout above the middle of its bay, metres.
constexpr float kStationSpoutHeight = 3.1f;

KindLayout LayoutOf(machineType kind) {
    using K = machineType;
    const Vec3 none{};
    // clang-format off
    switch (kind) {
        //                        body size             body centre          work size                     work centre                hitch               drop                marker mass  template  sign                  sign height
        case K::grassCutter:      return {{1.8f, 1.6f, 1.4f}, {0, 0.2f, -1.1f},  {3.8f, kRigidWorkH, 1.2f}, {0, kRigidWorkY, -1.2f},  none,               {0, -0.6f, -2.0f},  2.6f, 500,  nullptr,  nullptr,              0};
        case K::grassLiner:       return {{3.4f, 1.4f, 3.2f}, {0, 0, -2.1f},     {3.6f, kRigidWorkH, 1.4f}, {0, kRigidWorkY, -2.2f},  none,               {-1.3f, -0.6f, -2.4f}, 2.4f, 600, "swath", nullptr,              0};
        case K::haymaker:         return {{2.6f, 0.8f, 2.6f}, {0, 1.2f, -0.3f},  {4.4f, 2.5f, 1.4f},        {0, 0.5f, -0.4f},         {0, 0.6f, 2.72f},   {0, 0.4f, -1.2f},   3.0f, 700,  "hayRow", nullptr,              0};
        case K::grassPicker:      return {{2.4f, 1.8f, 9.9f}, {0, 1.6f, 1.25f},  {2.0f, 2.5f, 1.4f},        {0, 0.5f, 6.3f},          {0, 0.6f, 7.3f},    {0, 1.37f, 4.6f},   4.2f, 2200, "bale",   nullptr,              0};
        case K::landHorsch:       return {{2.2f, 1.4f, 3.6f}, {0.3f, 0.1f, -1.9f}, {3.0f, kRigidWorkH, 1.5f}, {0.3f, kRigidWorkY, -2.2f}, none,            {0, -0.6f, -2.5f},  2.2f, 800,  nullptr,  nullptr,              0};
        case K::ruchAxis:         return {{3.0f, 1.6f, 1.8f}, {0, 0.3f, -1.2f},  {3.2f, kRigidWorkH, 1.2f}, {0, kRigidWorkY, -1.5f},  none,               {0, -0.6f, -2.2f},  2.6f, 900,  nullptr,  "indicatorSeeds",     3.6f};
        case K::waterTanker:      return {{2.4f, 1.8f, 4.3f}, {0, 1.6f, -0.05f}, {6.0f, 2.5f, 1.4f},        {0, 0.5f, -2.0f},         {0, 0.6f, 3.15f},   {0, 0.4f, -2.4f},   3.6f, 1800, nullptr,  nullptr,              0};
        case K::pesticideSeeds:   return {{2.4f, 1.9f, 1.6f}, {0, 0.5f, -0.8f},  {3.2f, kRigidWorkH, 1.2f}, {0, kRigidWorkY, -1.0f},  none,               {0, -0.6f, -1.6f},  2.8f, 700,  nullptr,  "indicatorPesticide", 3.8f};
        case K::sprayingTanker:   return {{2.4f, 1.7f, 4.0f}, {0, 1.55f, 0},     {6.0f, 2.5f, 1.4f},        {0, 0.5f, -1.7f},         {0, 0.6f, 3.0f},    {0, 0.4f, -2.2f},   3.4f, 1600, nullptr,  "indicatorSpray",     4.0f};
        case K::trolly:           return {{2.4f, 1.6f, 5.6f}, {0, 1.55f, 0.1f},   {2.4f, 2.0f, 1.2f},        {0, 1.0f, 0},             {0, 0.6f, 4.25f},   {0, 0.4f, -3.0f},   3.4f, 1500, nullptr,  nullptr,              0};
        case K::harvester:        return {{3.2f, 2.8f, 7.4f}, {0, 2.3f, 0},      {6.2f, 2.5f, 1.6f},        {0, 0.5f, 4.6f},          none,               {0, 0.4f, -4.0f},   0,    9000, nullptr,  nullptr,              0};
        case K::grassCutterFreeMode: return {{2.5f, 1.4f, 1.3f}, {0, 0, -1.0f},  {2.8f, kRigidWorkH, 1.2f}, {0, kRigidWorkY, -1.1f},  none,               {0, -0.6f, -1.8f},  2.0f, 500,  nullptr,  nullptr,              0};
        case K::landHorschFreeMode:  return {{2.9f, 1.4f, 1.9f}, {0, 0, -1.3f},  {3.0f, kRigidWorkH, 1.4f}, {0, kRigidWorkY, -1.4f},  none,               {0, -0.6f, -2.4f},  2.0f, 700,  nullptr,  nullptr,              0};
    }
    // clang-format on
    return LayoutOf(machineType::grassCutter);
}

/// Suspension top of a towed machine's wheel above its hub, metres: about the spring's rest
/// length, so a machine put down on the ground settles instead of being thrown up.
constexpr float kWheelTopAboveHub = 0.33f;

/// Trailer wheels from the model's wheel parts (origin on the ground); single-axle machines
/// carry a small jockey wheel under the drawbar, as they do on a farm, so they stand level.
VehicleSettings WheelsFrom(const ModelSpec& model) {
    VehicleSettings settings = VehiclePresets::Get("trailer");
    settings.wheels.clear();
    for (const PartSpec& part : model.parts)
        if (part.wheelRadius > 0 && part.parent.empty())
            settings.wheels.push_back(
                {{part.position.x, part.position.y + kWheelTopAboveHub, part.position.z},
                 part.wheelRadius,
                 false,
                 false});
    return settings;
}

GameObject* ModelRoot(World& world, GameObject& root) {
    if (GameObject* model = root.FindChild("Model")) return model;
    return world.CreateObject("Model", &root);
}

/// The part of that name anywhere below `model`.
GameObject* Find(GameObject* model, const char* part) {
    if (!model) return nullptr;
    if (GameObject* direct = model->FindChild(part)) return direct;
    for (size_t i = 0; i < model->childCount(); ++i)
        if (GameObject* deeper = Find(model->child(i), part)) return deeper;
    return nullptr;
}

GameObject* Hidden(GameObject* o) {
    if (o) o->SetActive(false);
    return o;
}

}  // namespace

std::string MachineModelProblem(machineType kind, const ModelSpec& model) {
    const ModelSpec* own = ModelLibrary::Shared().Find(MachineKindName(kind));
    if (!own) return "";
    // The parts the farm wiring holds on to, by name, and the states it plays.
    static const char* const kWorkingParts[] = {"Effect",     "Load",       "Pour",         "Cargo",
                                                "BaleIntake", "BaleHolder", "seedParticles"};
    for (const char* part : kWorkingParts)
        if (own->FindPart(part) && !model.FindPart(part))
            return "model \"" + model.name + "\" has no part \"" + part + "\", which a " +
                   MachineKindName(kind) + " needs";
    for (const StateSpec& state : own->states) {
        bool found = false;
        for (const StateSpec& other : model.states) found |= other.name == state.name;
        if (!found)
            return "model \"" + model.name + "\" has no state \"" + state.name + "\", which a " +
                   MachineKindName(kind) + " plays";
    }
    if (IsTowedKind(kind) && !WheelsFrom(*own).wheels.empty() && WheelsFrom(model).wheels.empty())
        return "model \"" + model.name + "\" has no wheel below its root, which a towed " +
               MachineKindName(kind) + " stands on";
    return "";
}

MachineParts BuildMachineVisual(World& world, machineType kind, GameObject& root,
                                const std::string& model) {
    ModelLibrary& lib = ModelLibrary::Shared();
    const KindLayout layout = LayoutOf(kind);
    MachineParts parts;
    parts.bodySize = layout.bodySize;
    parts.bodyCenter = layout.bodyCenter;
    parts.workSize = layout.workSize;
    parts.workCenter = layout.workCenter;
    parts.hitchPoint = layout.hitchPoint;
    parts.mass = layout.mass;
    parts.model = ModelRoot(world, root);
    Animator* animator = root.GetComponent<Animator>();
    if (!animator) animator = root.AddComponent<Animator>();

    const std::string name =
        !model.empty() && lib.Has(model) ? model : std::string(MachineKindName(kind));
    const ModelSpec* found = lib.Find(name);
    if (!found) return parts;
    lib.BuildInto(world, name, *parts.model, animator);
    if (kind == machineType::harvester) {
        // Driven, not towed: the vehicle's own wheels, grain poured from the pipe's mouth
        // (wherever the pipe has swung to), and no marker.
        parts.effect = Find(parts.model, "Effect");
        parts.pour = Find(parts.model, "seedParticles");
        parts.wheels = VehiclePresets::Get("harvester");
        for (WheelSettings& w : parts.wheels.wheels) w.position.y += 1.8f;  // origin on the ground
        return parts;
    }
    if (IsTowedKind(kind)) parts.wheels = WheelsFrom(*found);
    parts.effect = Find(parts.model, "Effect");
    parts.load = Find(parts.model, "Load");
    parts.pour = Find(parts.model, "Pour");
    parts.cargo = Find(parts.model, "Cargo");
    parts.baleIntake = Find(parts.model, "BaleIntake");
    parts.baleHolder = Find(parts.model, "BaleHolder");

    parts.highlighter = lib.Build(world, "highlighter", &root, "highlighter");
    if (parts.highlighter)
        parts.highlighter->transform().SetLocalPosition(
            {0, layout.markerHeight, layout.bodyCenter.z});
    if (layout.indicator) {
        parts.indicator = Hidden(lib.Build(world, layout.indicator, &root, "seedSprite"));
        if (parts.indicator)
            parts.indicator->transform().SetLocalPosition(
                {0, layout.indicatorHeight, layout.bodyCenter.z});
    }
    if (layout.spawnTemplate) {
        parts.drop = world.CreateObject("Drop", parts.model);
        parts.drop->transform().SetLocalPosition(layout.spawnPoint);
        parts.spawnTemplate =
            Hidden(lib.Build(world, layout.spawnTemplate, &root, layout.spawnTemplate));
    }
    return parts;
}

void BuildStationVisual(World& world, const std::string& kind, GameObject& station,
                        GameObject*& highlighter, GameObject*& fillingParticle,
                        const std::string& model) {
    ModelLibrary& lib = ModelLibrary::Shared();
    std::string name = kind;
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    // The tractor parks in the middle of the bay facing the station's +Z; the spout reaches over
    // the opening of the machine it fills, behind the tractor.
    const float spoutZ = kind == "water"       ? -4.9f
                         : kind == "chemicals" ? -4.6f
                         : kind == "pesticide" ? -3.1f
                                               : -3.3f;
    const std::string buildingModel = !model.empty() && lib.Has(model) ? model : "station" + name;
    if (GameObject* building = lib.Build(world, buildingModel, &station, "Model"))
        building->transform().SetLocalPosition({0, 0, spoutZ});
    highlighter = lib.Build(world, "stationMarker", &station, "highlighter");
    if (!highlighter) highlighter = world.CreateObject("highlighter", &station);
    highlighter->transform().SetLocalPosition({0, 0, spoutZ * 0.5f});
    fillingParticle = world.CreateObject("fillingParticle", &station);
    fillingParticle->transform().SetLocalPosition({0, kStationSpoutHeight, spoutZ});
    ParticlePresets::AddTo(*fillingParticle, "fill" + name);
    fillingParticle->SetActive(false);
}

}  // namespace furrow
