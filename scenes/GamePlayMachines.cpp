/*
 * Turns a level's machine, station and harvest records into scene objects that are wired to each
 * other. BuildMachine does the main work: it builds the model, then adds the body, the work
 * trigger and whatever joint, wheels or controller the kind calls for. BuildMachines runs it for
 * each record, and the resulting parts are handed to BuildStations and BuildHarvest, which point
 * their triggers at them, so machines have to exist first. The order of a machine's children
 * matters because components look some of them up by index.
 */
#include "scenes/GamePlayMachines.h"

#include <algorithm>

#include "game/farming/AttachEquipment.h"
#include "game/farming/CropsCollision.h"
#include "game/farming/FinishPointLastLevel.h"
#include "game/farming/FreeModeCropsCollision.h"
#include "game/farming/HarvesterLoadingPoint.h"
#include "game/farming/MachineType.h"
#include "game/farming/TrollyPointTrigger.h"
#include "game/farming/WaterTankTrigger.h"
#include "game/flow/SaveKeys.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/store/Store.h"
#include "platform/vehicle/Trailer.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/MachineVisuals.h"

namespace furrow {
namespace {

// A bare object that holds only a pose. Zones and stations start from one and add their trigger to
// it; the other markers stay empty and just tell a component where something should stand.
GameObject* MachineMarker(World& world, GameObject* parent, const std::string& name,
                          const PoseData& pose) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPose(pose.position, pose.rotation);
    return o;
}

void AddTrigger(GameObject& o, const Vec3& size, const Vec3& center) {
    ColliderDef def;
    def.size = size;
    def.center = center;
    def.isTrigger = true;
    o.AddComponent<BoxCollider>(def);
}

/// A trigger box standing on its pose, with a glowing pad as child 0 (its marker).
GameObject* Zone(World& world, GameObject* parent, const std::string& name, const ZoneData& z,
                 const Color& colour) {
    GameObject* o = MachineMarker(world, parent, name, z.pose);
    // The centre is half the height up, so the box stands on its pose instead of being sunk
    // halfway into it: a zone 4 high reaches from 0 to 4.
    AddTrigger(*o, z.size, {0, z.size.y * 0.5f, 0});
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    // The colour is part of the name, so zones of one colour share a material while another colour
    // gets its own. The glow is set only when the material is new, since later zones receive the
    // same one.
    const std::string materialName = "Zone" + std::to_string(colour.ToRgba8());
    const bool fresh = !lib.Find(materialName);
    auto m = lib.GetOrCreate(materialName, colour);
    if (fresh) m->SetEmission(colour * 0.35f);
    GameObject* pad = world.CreateObject("marker", o);
    pad->transform().SetLocalPosition({0, 0.05f, 0});
    pad->transform().SetLocalScale({z.size.x, 0.08f, z.size.z});
    pad->AddComponent<MeshRenderer>(Meshes::Named("Cube"), m)->castShadows = false;
    return o;
}

/// Moves a child to the end of its parent's list, so it lands at the index the components expect.
void MoveToEnd(GameObject* child, GameObject& parent) {
    if (!child) return;
    // Detaching first is what changes the order, because a child that is attached again goes to
    // the end of the list. A null child is ignored.
    child->SetParent(nullptr, true);
    child->SetParent(&parent, true);
}

/// Lays the root's children out as the components expect: 0 the model, then `fixed` in order,
/// then everything else the looks added, in its order.
void LayOut(GameObject& root, const std::vector<GameObject*>& fixed) {
    // The other children are collected before anything moves, because each move shifts the
    // indices. Child 0, the model, is left alone. With children Model, wheel, stand, work,
    // highlighter and the last three in `fixed`, the result is Model, stand, work, highlighter,
    // wheel.
    std::vector<GameObject*> rest;
    for (size_t i = 1; i < root.childCount(); ++i)
        if (std::find(fixed.begin(), fixed.end(), root.child(i)) == fixed.end())
            rest.push_back(root.child(i));
    for (GameObject* o : fixed) MoveToEnd(o, root);
    for (GameObject* o : rest) MoveToEnd(o, root);
}

// Joins two sources: `p` holds the effects and spots of this one machine, `looks` the field
// materials taken from the world.
void WireCropsCollision(CropsCollision& cc, const MachineParts& p, const FieldLooks& looks) {
    cc.particleFx = p.effect;
    cc.instanstiateObj = p.spawnTemplate;
    cc.objInstatiatePos = p.drop;
    cc.containerforGrass = p.baleIntake;
    cc.grassHolder = p.baleHolder;
    cc.seedSprite = p.indicator;
    cc.farmedMat = looks.farmedMat;
    cc.ruchAxisFarmedMat = looks.ruchAxisFarmedMat;
    cc.wateredLand = looks.wateredLand;
    cc.pesticideSeeds = looks.pesticideSeeds;
    cc.pesticideSeedFarmed = looks.pesticideSeedFarmed;
    cc.sparyedLand = looks.sparyedLand;
    cc.harvestedMat = looks.harvestedMat;
}

}  // namespace

BuiltMachine BuildMachine(World& world, GameObject* parent, const std::string& name,
                          const MachineData& data) {
    const machineType kind = data.kind;
    const bool harvester = kind == machineType::harvester;
    const bool towed = IsTowedKind(kind);
    GameObject* root = world.CreateObject(name, parent);
    // Liner, plough and seeders are hung 1.5 m above the hitch point of every tractor but the
    // first; their looks and colliders hang as far below their origin, so they still work the
    // ground.
    const float ride = RidesHigherOnBigTractors(kind) && Prefs::GetInt(keys::kSelectedTractor) != 0
                           ? AttachEquipment::kBigTractorToolHeight
                           : 0.0f;
    // Rigid tools have their origin at the hitch, so the root is raised to hitch height, plus
    // `ride` where that applies. Other kinds keep the recorded height.
    const Vec3 lift = IsRigidKind(kind) ? Vec3{0, kHitchHeight + ride, 0} : Vec3{};
    root->transform().SetPose(data.pose.position + lift, data.pose.rotation);
    root->SetTag(harvester ? keys::kTagHarvester : keys::kTagConnectMachine);
    auto* type = root->AddComponent<MachineType>();
    type->machineType = kind;
    type->cameraDistance = data.cameraDistance;
    type->cameraHeight = data.cameraHeight;

    // The model has to be built before any other child: it must be child 0, and the loop below
    // shifts every child that exists at that moment.
    MachineParts p = BuildMachineVisual(world, kind, *root, data.model);
    // Lowers the looks and both box centres by what the root was raised. A part 0.2 above the
    // origin ends at -1.3 when `ride` is 1.5, which is the same height in the world as before. The
    // stand, work and highlighter objects do not exist yet and are not shifted.
    if (ride > 0) {
        for (size_t i = 0; i < root->childCount(); ++i) {
            Transform& t = root->child(i)->transform();
            t.SetLocalPosition(t.localPosition() - Vec3{0, ride, 0});
        }
        p.bodyCenter.y -= ride;
        p.workCenter.y -= ride;
    }
    BuiltMachine out;
    out.root = root;
    out.load = p.load;
    out.cargo = p.cargo;
    out.pour = p.pour;

    BodyDef body;
    body.mass = p.mass;
    // The mass centre sits at 0.6 of the body box's centre height, so a box centred 1 m up
    // balances around 0.6 m and is harder to tip over.
    body.centerOfMass = {0, p.bodyCenter.y * 0.6f, 0};
    // Mounted tools never fall: they wait where they were put, and stay there when unhitched.
    body.isKinematic = IsRigidKind(kind);
    root->AddComponent<RigidBody>(body);
    root->AddComponent<BoxCollider>(ColliderDef{p.bodySize, p.bodyCenter, false});
    if (towed) {
        auto* joint = root->AddComponent<ConfigurableJoint>();
        // The anchor is the same point from which the stand pose below is worked out, and
        // BuildStations reads it back to park the machine. Change it in one place and the others
        // must follow.
        joint->anchor = p.hitchPoint;
        joint->angularYLimit = data.jointAngularY;
        joint->angularZLimit = data.jointAngularZ;
        root->AddComponent<Trailer>(p.wheels)->SetEnabled(false);
    }
    if (harvester) {
        auto* vc = root->AddComponent<VehicleController>(p.wheels);
        vc->SetControllerOn(true);
        root->AddComponent<MinimapCamera>();
    }

    if (!harvester) {
        // Where a tractor stands to hitch this machine. Without a recorded stand it is the hitch
        // point minus the tractor's back joint: with a hitch at (0, 0.5, 3) and a back joint at
        // (0, 0.5, -2), the tractor stands at (0, 0, 5). For mounted tools -ride takes back the
        // extra height of the root.
        GameObject* stand = world.CreateObject("tractorPosition", root);
        if (data.stand)
            stand->transform().SetPose(data.stand->position, data.stand->rotation);
        else
            // The tractor's hitch point lands on the machine's: its origin for mounted tools,
            // the drawbar eye for towed ones.
            stand->transform().SetLocalPosition(
                (IsRigidKind(kind) ? Vec3{0, -ride, 0} : p.hitchPoint) - kTractorBackJoint);
        type->tractorPosition = stand;
    }
    // The trolley gets this object too, but empty, so that child 2 exists on every machine. Its
    // BuiltMachine::work stays null.
    GameObject* work = world.CreateObject("work", root);
    if (kind != machineType::trolly) {
        AddTrigger(*work, p.workSize, p.workCenter);
        const FieldLooks looks = FieldLooksOf(world);
        // Free-mode tools get their own component and only two materials. Farm 2 selects the
        // second crop; any other farm number means the first.
        if (IsFreeModeKind(kind)) {
            auto* fm = work->AddComponent<FreeModeCropsCollision>();
            fm->is2ndCrop = data.farm == 2;
            fm->farmedLandMat = looks.freeFarmedLandMat;
            fm->unFarmedLandMat = looks.freeUnFarmedLandMat;
        } else {
            auto* cc = work->AddComponent<CropsCollision>();
            WireCropsCollision(*cc, p, looks);
            if (harvester) cc->harvestorAnim = root->GetComponent<Animator>();
        }
        out.work = work;
    }
    GameObject* highlighter = p.highlighter;
    // Child 3 is shown again when a free-mode tool is unhitched: its highlighter, on every kind.
    if (!highlighter) highlighter = world.CreateObject("highlighter", root);
    // Runs once all children exist, since one added later would land behind the looks. A harvester
    // has no tractor position, so an empty "stand" keeps index 1 filled.
    LayOut(*root,
           {type->tractorPosition ? type->tractorPosition : world.CreateObject("stand", root), work,
            highlighter});
    // Takes the model's own highlighter and not the placeholder, so it is null when the model has
    // none.
    type->highlighter = p.highlighter;
    return out;
}

// The result keeps the order of the records, which lets a station name its machine by index.
std::vector<BuiltMachine> BuildMachines(World& world, GameObject* level,
                                        const std::vector<MachineData>& machines) {
    std::vector<BuiltMachine> out;
    for (size_t i = 0; i < machines.size(); ++i)
        out.push_back(BuildMachine(world, level, "machines." + std::to_string(i), machines[i]));
    return out;
}

// Each station's `machine` must be a valid index into `machines`, and that list must be in record
// order.
void BuildStations(World& world, GameObject* level, const std::vector<StationData>& stations,
                   const std::vector<BuiltMachine>& machines) {
    for (size_t i = 0; i < stations.size(); ++i) {
        const StationData& s = stations[i];
        GameObject* station =
            MachineMarker(world, level, "stations." + std::to_string(i), s.zone.pose);
        AddTrigger(*station, s.zone.size, {0, s.zone.size.y * 0.5f, 0});
        auto* tank = station->AddComponent<WaterTankTrigger>();
        BuildStationVisual(world, s.kind, *station, tank->highlighter, tank->fillingParticle,
                           s.model);
        tank->tractorPos = MachineMarker(world, station, "tractorPos", s.tractorPos);
        const BuiltMachine& m = machines[size_t(s.machine)];
        if (s.machinePos) {
            tank->machinePos = MachineMarker(world, station, "machinePos", *s.machinePos);
        } else if (auto* joint = m.root->GetComponent<ConfigurableJoint>()) {
            // A towed machine parks where it hangs behind the parked tractor, so its joint
            // holds as it was while both stand frozen.
            const Quat turn = s.tractorPos.rotation;
            // The hitch is the tractor's position plus its turned back joint; taking away the
            // turned anchor gives the machine's origin. A tractor at (10, 0, 0) without turn, back
            // joint (0, 0.5, -2) and anchor (0, 0.5, 3) put the hitch at (10, 0.5, -2) and the
            // machine at (10, 0, -5). With neither a recorded pose nor a joint, `machinePos` is
            // not set here.
            const Vec3 hitch = s.tractorPos.position + turn * kTractorBackJoint;
            tank->machinePos = MachineMarker(world, station, "machinePos",
                                             PoseData{hitch - turn * joint->anchor, turn});
        }
        tank->objectInMachine = m.load;
        tank->machineTriggerRef = m.work ? m.work->GetComponent<CropsCollision>() : nullptr;
    }
}

// Builds the harvester and three zones that refer to each other. Only the parking zone starts
// visible; the harvester, the unloading zone and the finish zone start hidden, and the components
// hold the pointers needed to reach them.
void BuildHarvest(World& world, GameObject* level, const HarvestData& data,
                  const BuiltMachine& trolly) {
    const BuiltMachine built = BuildMachine(world, level, "harvester", data.harvester);
    GameObject* harvester = built.root;
    auto* cc = harvester->FindChild("work")->GetComponent<CropsCollision>();
    harvester->SetActive(false);

    GameObject* parking =
        Zone(world, level, "trollyPoint", data.parking, FarmPalette::Get().paintBlue);
    auto* point = parking->AddComponent<TrollyPointTrigger>();
    // Child 0 is the pad that Zone creates first. The two position markers are added after it and
    // so do not disturb that index.
    point->colliderRef = parking->child(0);
    point->trollyPosition = MachineMarker(world, parking, "trollyPosition", data.trollyPos);
    point->tractorPosition = MachineMarker(world, parking, "tractorPosition", data.tractorPos);
    point->trolly = trolly.root;
    point->harvester = harvester;

    // Built before the unloading zone, which keeps a pointer to it.
    GameObject* finish =
        Zone(world, level, "finishPointObj", data.finish, FarmPalette::Get().paintGreen);
    auto* tip = finish->AddComponent<FinishPointLastLevel>();
    tip->trolly = trolly.root;
    tip->trollyAnimator = trolly.root->GetComponent<Animator>();
    tip->dustInTrolly = trolly.load;
    tip->dustParticles = trolly.pour;
    finish->SetActive(false);

    GameObject* unloading =
        Zone(world, level, "loadingPoint", data.unloading, FarmPalette::Get().paintYellow);
    auto* pour = unloading->AddComponent<HarvesterLoadingPoint>();
    pour->harvester = harvester;
    pour->harvesterAnimator = harvester->GetComponent<Animator>();
    pour->harvesterLoadingPos =
        MachineMarker(world, unloading, "harvesterLoadingPos", data.harvesterPos);
    pour->seedsInTrolly = trolly.load;
    pour->seedParticles = built.pour;
    pour->trolly = trolly.root;
    pour->cc = cc;
    pour->finishPointObj = finish;
    unloading->SetActive(false);
    // Links back the other way: the unloading point knows the harvester's work part, and the work
    // part knows the unloading point.
    if (cc) cc->loadingPoint = unloading;
}

}  // namespace furrow
