#include "scenes/GamePlayLevels.h"

#include <cmath>
#include <map>

#include "game/farming/CropField.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/CheckpointCollector.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PathFollower.h"
#include "game/gameplay/ShowAdsWithCollider.h"
#include "game/gameplay/TransportLevelController.h"
#include "game/gameplay/WaypointerCollector.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayMachines.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/GateMarks.h"
#include "scenes/models/MachineVisuals.h"

namespace furrow {
namespace {

// Shares one material per name. The glow is applied when the name is first created, so a later
// call with the same name and another glow leaves the material as it was. Black stands for no
// glow.
std::shared_ptr<Material> Mat(World& world, const char* name, const Color& color,
                              const Color& glow = Color::Black()) {
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    // This lookup has to come before GetOrCreate, since afterwards the name exists either way and
    // a new material could not be told from an old one.
    const bool fresh = !lib.Find(name);
    auto m = lib.GetOrCreate(name, color);
    if (fresh && !(glow == Color::Black())) m->SetEmission(glow);
    return m;
}

// Places the object relative to its parent, so a gate's or start pose's record is read in the
// level root's frame. The helper of the same name in GamePlayMachines.cpp uses SetPose instead.
GameObject* Marker(World& world, GameObject* parent, const std::string& name,
                   const PoseData& pose) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPose(pose.position, pose.rotation);
    return o;
}

// The box stands on the object's origin: with a height of 5 its centre is at 2.5 and it reaches
// from 0 to 5.
void AddTrigger(GameObject* o, const Vec3& size) {
    ColliderDef def;
    def.size = size;
    def.center = {0, size.y * 0.5f, 0};
    def.isTrigger = true;
    o->AddComponent<BoxCollider>(def);
}

// The size goes into the object's scale, so nothing should be parented to a part made here, or it
// would be stretched too. Callers group their parts under an unscaled object instead.
void CubePart(World& world, GameObject* parent, const char* name, const Vec3& center,
              const Vec3& size, std::shared_ptr<Material> material) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(center);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>(Meshes::Named("Cube"), std::move(material));
    r->castShadows = false;
}

GameObject* MeshPart(World& world, GameObject* parent, const char* name, const Vec3& center,
                     std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(center);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material))->castShadows = false;
    return o;
}

/// A gate the tractor drives through: two posts, a banner and a glowing strip on the ground.
/// Nothing of it is solid. Its shapes say what it is in any colour vision: a white arrow over
/// it points down into the gate to drive through, and the finish carries a chequered banner.
void GateVisual(World& world, GameObject* gate, const RoutePointData& p) {
    const FarmPalette& palette = FarmPalette::Get();
    auto frame = p.isFinishPoint
                     ? Mat(world, "FinishGate", palette.paintGreen, palette.finishGlow)
                     : Mat(world, "CheckpointGate", palette.paintOrange, palette.checkpointGlow);
    auto banner = Mat(world, "GateBanner", palette.fenceWhite);
    const float hw = p.size.x * 0.5f, h = p.size.y;
    GameObject* visual = world.CreateObject("Visual", gate);
    CubePart(world, visual, "PostL", {-hw, h * 0.5f, 0}, {0.4f, h, 0.4f}, frame);
    CubePart(world, visual, "PostR", {hw, h * 0.5f, 0}, {0.4f, h, 0.4f}, frame);
    if (p.isFinishPoint)
        MeshPart(world, visual, "Banner", {0, h - 0.5f, 0},
                 GateMarks::ChequerBanner(p.size.x, 0.9f),
                 Mat(world, "GateMarks", Color::White(), Color(0.18f, 0.18f, 0.18f)));
    else
        CubePart(world, visual, "Banner", {0, h - 0.5f, 0}, {p.size.x, 0.9f, 0.15f}, banner);
    CubePart(world, visual, "Strip", {0, 0.04f, 0}, {p.size.x, 0.05f, 1.2f}, frame);
    // Hung under the banner, where the view of a gate ahead is never behind the HUD's top.
    constexpr float kArrowLength = 2.2f;
    static const std::shared_ptr<Mesh> arrow = GateMarks::DownArrow(kArrowLength);
    MeshPart(world, visual, "beacon", {0, h - 1.05f - kArrowLength, 0}, arrow,
             Mat(world, "GateMarks", Color::White(), Color(0.18f, 0.18f, 0.18f)));
}

/// Where the route turns away at a gate, a sign hung under its banner shows which way the next gate
/// lies: the next gate only appears once this one is passed, and a side road is easy to drive past.
void TurnSign(World& world, GameObject* gate, const RoutePointData& here, const Vec3& next) {
    const Vec3 ahead = here.pose.rotation.Inverse() * (next - here.pose.position);
    const float turn = std::atan2(ahead.x, ahead.z) * kRad2Deg;
    if (std::fabs(turn) < 30) return;
    // The sign takes the place of the gate's down arrow: a gate always carries one arrow.
    if (GameObject* beacon = gate->FindChild("Visual/beacon")) beacon->SetActive(false);
    auto glow = Mat(world, "TurnSign", FarmPalette::Get().paintYellow, FarmPalette::Get().signGlow);
    GameObject* sign = world.CreateObject("turnSign", gate);
    // The flat arrow turned to point left or right, then stood up to face the driver.
    sign->transform().SetLocalPose(
        {0, here.size.y - 1.7f, 0},
        Quat::AngleAxis(-90, Vec3(1, 0, 0)) * Quat::AngleAxis(turn > 0 ? 90 : -90, Vec3::Up()));
    auto* r = sign->AddComponent<MeshRenderer>(Meshes::Arrow(3.2f), glow);
    r->castShadows = false;
}

/// Turn signs on every gate of a route but the last.
void TurnSigns(World& world, const std::vector<GameObject*>& gates,
               const std::vector<RoutePointData>& points) {
    // Testing i + 1 against the size skips the last gate and also copes with an empty route, where
    // size() - 1 would wrap round to a huge number.
    for (size_t i = 0; i + 1 < points.size() && i < gates.size(); ++i)
        TurnSign(world, gates[i], points[i], points[i + 1].pose.position);
}

// Builds what both sorts of route share: the pose, the trigger and the looks. The collecting
// component is left to the caller, because timed routes and farming routes use different ones.
GameObject* RouteGate(World& world, GameObject* parent, const std::string& name,
                      const RoutePointData& p) {
    GameObject* gate = Marker(world, parent, name, p.pose);
    AddTrigger(gate, p.size);
    GateVisual(world, gate, p);
    return gate;
}

/// The gates `name`.0, `name`.1, ... of a route driven through against the clock: each collects
/// itself and adds its time, only the first is shown at the start, and each but the last has a
/// sign turning towards the next.
std::vector<GameObject*> CollectorRoute(World& world, GameObject* level, const std::string& name,
                                        const std::vector<RoutePointData>& points) {
    std::vector<GameObject*> gates;
    for (size_t i = 0; i < points.size(); ++i) {
        const RoutePointData& p = points[i];
        GameObject* gate = RouteGate(world, level, name + "." + std::to_string(i), p);
        auto* c = gate->AddComponent<CheckpointCollector>();
        c->isFinishPoint = p.isFinishPoint;
        c->timeToAdd = p.timeToAdd;
        gate->SetActive(i == 0);
        // Gates are stored in record order, so gates[i] stands at points[i]; TurnSigns relies on
        // that pairing.
        gates.push_back(gate);
    }
    TurnSigns(world, gates, points);
    return gates;
}

/// Index of the first route point past the one that stands in the pickup zone (0 when none does).
size_t DeliveryStart(const TransportLevelData& data) {
    const Vec3 zone = data.pickup.position;
    for (size_t i = 0; i < data.wayPoints.size(); ++i) {
        const Vec3 at = data.wayPoints[i].pose.position;
        if (std::abs(at.x - zone.x) <= data.pickupSize.x * 0.5f &&
            std::abs(at.z - zone.z) <= data.pickupSize.z * 0.5f)
            return i + 1;
    }
    return 0;
}

}  // namespace

GameObject* BuildField(World& world, GameObject* parent, int index, const FieldData& f,
                       machineType job, const std::string& listName,
                       std::vector<GameObject*>& cells, int shownLook) {
    GameObject* field = world.CreateObject("fields." + std::to_string(index), parent);
    field->transform().SetLocalPose(f.center, Quat::AngleAxis(f.yawDeg, Vec3::Up()));
    auto* counter = field->AddComponent<CropField>();
    counter->totalCells = f.cellsX * f.cellsZ;
    counter->farm = f.farm;
    counter->width = f.cellSize * float(f.cellsX);
    counter->length = f.cellSize * float(f.cellsZ);
    counter->label = field->AddComponent<Text>();
    counter->label->SetEnabled(false);
    const float x0 = -0.5f * f.cellSize * float(f.cellsX - 1);
    const float z0 = -0.5f * f.cellSize * float(f.cellsZ - 1);
    for (int z = 0; z < f.cellsZ; ++z)
        for (int x = 0; x < f.cellsX; ++x) {
            GameObject* cell =
                world.CreateObject(listName + "." + std::to_string(cells.size()), field);
            cell->SetLayer(keys::kCropLayer);
            cell->transform().SetLocalPosition(
                {x0 + f.cellSize * float(x), 0, z0 + f.cellSize * float(z)});
            AddTrigger(cell, {f.cellSize * 0.9f, 1.0f, f.cellSize * 0.9f});
            BuildCellLooks(world, job, f.cellSize, *cell);
            if (shownLook > 0) cell->child(size_t(shownLook))->SetActive(true);
            cells.push_back(cell);
        }
    BuildFieldUnderlay(world, job, f.cellSize * float(f.cellsX), f.cellSize * float(f.cellsZ),
                       *field);
    return field;
}

namespace {

// Gives the crop look that free-mode cells show from the start. A crop other than grass or wheat
// yields 0, which leaves the bare ground.
int LookOf(const FieldData& f) {
    if (f.crop == "grass") return 1;
    if (f.crop == "wheat") return 2;
    return 0;
}

/// The intro flight: "introPath" carries the path follower; its children are the path's points
/// and the camera, which goes when the path hides itself at the end.
void BuildIntroPath(World& world, GameObject* level, const std::vector<PoseData>& points,
                    float speed) {
    GameObject* intro = world.CreateObject("introPath", level);
    // The points get a parent of their own, in record order and apart from the camera, so that
    // pathParent has nothing but path points among its children.
    GameObject* path = world.CreateObject("pathParent", intro);
    for (size_t i = 0; i < points.size(); ++i)
        Marker(world, path, "point." + std::to_string(i), points[i]);
    GameObject* cam = world.CreateObject("introCamera", intro);
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->farClip = 900;
    camera->cullingMask = kWorldCameraMask;
    auto* follower = intro->AddComponent<PathFollower>();
    follower->speed = speed;
    follower->pathParent = path;
    follower->camera = cam;
}

/// The level object "`list`.`index`" with its mode's definition, given the start pose, time
/// limit and rewards every timed level shares; the time converts here, once, to the definition's
/// own type. The mode's builder adds the rest and hides the level.
template <class Definition>
Definition* TimedLevel(World& world, const std::string& list, int index,
                       const TimedLevelData& data) {
    GameObject* level = world.CreateObject(list + "." + std::to_string(index));
    auto* def = level->AddComponent<Definition>();
    def->startPos = Marker(world, level, "startPos", data.startPos);
    def->levelTime = decltype(def->levelTime)(data.levelTime);
    def->levelReward = data.levelReward;
    def->timeReward = data.timeReward;
    return def;
}

}  // namespace

GameObject* BuildCheckpointLevel(World& world, int index, const CheckpointLevelData& data) {
    auto* def = TimedLevel<CheckPointLevelController>(world, "checkPointLevels", index, data);
    GameObject* level = &def->gameObject();
    def->checkPoints = CollectorRoute(world, level, "checkPoints", data.checkPoints);
    level->SetActive(false);
    return level;
}

/// An ad zone: an unseen trigger that asks for an interstitial whenever the tractor drives in.
void BuildAdZone(World& world, GameObject* level, const std::optional<ZoneData>& zone) {
    // The zone is optional; a level without one gets no object at all.
    if (!zone) return;
    GameObject* o = Marker(world, level, "adZone", zone->pose);
    AddTrigger(o, zone->size);
    o->AddComponent<ShowAdsWithCollider>();
}

GameObject* BuildFarmingLevel(World& world, int index, const FarmingLevelData& data) {
    auto* def = TimedLevel<LevelController>(world, "storyModeLevels", index, data);
    GameObject* level = &def->gameObject();
    def->objectiveText = data.objectiveText;
    def->cropNumber = data.cropNumber;
    for (size_t i = 0; i < data.wayPoints.size(); ++i) {
        const RoutePointData& p = data.wayPoints[i];
        GameObject* gate = RouteGate(world, level, "wayPoints." + std::to_string(i), p);
        gate->AddComponent<WaypointerCollector>()->isOnObjective = p.isOnObjective;
        gate->SetActive(false);
        def->wayPoints.push_back(gate);
    }
    for (size_t i = 0; i < data.fields.size(); ++i)
        BuildField(world, level, int(i), data.fields[i], data.fields[i].job, "crops", def->crops,
                   0);
    const std::vector<BuiltMachine> machines = BuildMachines(world, level, data.machines);
    BuildStations(world, level, data.stations, machines);
    if (data.trolly) {
        const BuiltMachine trolly = BuildMachine(world, level, "trolly", *data.trolly);
        if (data.harvest) BuildHarvest(world, level, *data.harvest, trolly);
    }
    BuildAdZone(world, level, data.adZone);
    BuildIntroPath(world, level, data.introPath, data.introSpeed);
    level->SetActive(false);
    return level;
}

GameObject* BuildTransportLevel(World& world, int index, const TransportLevelData& data) {
    auto* def = TimedLevel<TransportLevelController>(world, "transportModeLevels", index, data);
    GameObject* level = &def->gameObject();
    def->objectiveText = data.objectiveText;

    GameObject* zone = Marker(world, level, "pickupZone", data.pickup);
    zone->SetTag(keys::kTagPickupObject);
    AddTrigger(zone, data.pickupSize);
    auto cargo = Mat(world, "Cargo", FarmPalette::Get().cargo);
    CubePart(world, zone, "zoneMark", {0, 0.04f, 0}, {data.pickupSize.x, 0.05f, data.pickupSize.z},
             Mat(world, "PickupZone", FarmPalette::Get().wheat, FarmPalette::Get().pickupGlow));
    GameObject* waiting = world.CreateObject("objectsToPickup", zone);
    waiting->transform().SetLocalPosition({data.pickupSize.x * 0.5f + 2.0f, 0, 0});
    CubePart(world, waiting, "crateA", {0, 0.6f, 0.8f}, {1.2f, 1.2f, 1.2f}, cargo);
    CubePart(world, waiting, "crateB", {0, 0.6f, -0.8f}, {1.2f, 1.2f, 1.2f}, cargo);
    def->objectsToPickup = waiting;
    def->objectinTrolly = BuildMachine(world, level, "trolly", data.trolly).cargo;

    def->wayPoints = CollectorRoute(world, level, "wayPoints", data.wayPoints);
    // The points after the one at the pickup are the delivery: they count only with the cargo
    // aboard. A route with no point at the pickup is all delivery.
    const size_t delivery = DeliveryStart(data);
    for (size_t i = delivery; i < def->wayPoints.size(); ++i)
        def->wayPoints[i]->GetComponent<CheckpointCollector>()->needsCargo = true;
    BuildAdZone(world, level, data.adZone);
    BuildIntroPath(world, level, data.introPath, data.introSpeed);
    level->SetActive(false);
    return level;
}

FreeModeController* BuildFreeModeArea(World& world, GameObject* parent, const FreeModeData& data) {
    GameObject* area = world.CreateObject(keys::kFreeModeObject, parent);
    auto* fmc = area->AddComponent<FreeModeController>();
    for (size_t i = 0; i < data.startPos.size(); ++i)
        fmc->startPos.push_back(
            Marker(world, area, "startPos." + std::to_string(i), data.startPos[i]));
    for (size_t i = 0; i < data.fields.size(); ++i) {
        const FieldData& f = data.fields[i];
        // Farm 2 fills crops2 with cells for the landHorschFreeMode tool; any other farm number
        // goes to crops1 and the grassCutterFreeMode tool. The field's own job is not used here.
        // Cell numbers start at 0 in each list, while field numbers are shared by both farms.
        // BuildMachine applies the same test for farm 2 to the tools, so the two must stay in
        // step.
        const bool second = f.farm == 2;
        BuildField(world, area, int(i), f,
                   second ? machineType::landHorschFreeMode : machineType::grassCutterFreeMode,
                   second ? "crops2" : "crops1", second ? fmc->crops2 : fmc->crops1, LookOf(f));
    }
    BuildMachines(world, area, data.machines);
    return fmc;
}

}  // namespace furrow
