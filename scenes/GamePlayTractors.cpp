#include "scenes/GamePlayTractors.h"

#include "game/farming/AttachEquipment.h"
#include "game/farming/WorkingSpeed.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/EngineVoice.h"
#include "game/gameplay/TransportPickupObject.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/TractorSkins.h"
#include "scenes/models/EngineSound.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/ModelLibrary.h"
#include "scenes/models/VehiclePresets.h"

namespace furrow {

std::filesystem::path DefaultTractorFile() { return ContentFolder::File("world/tractors.json"); }

std::string TractorPaintMaterialName(int index) {
    return "GamePlayTractor" + std::to_string(index);
}

TractorSpec ReadTractorSpec(const JsonField& t, size_t index) {
    TractorSpec s;
    s.name = t.Text("name", "tractor" + std::to_string(index));
    s.paint = t.Color("paint", s.paint);
    s.mass = float(t.Number("mass", 100, 100000, s.mass));
    s.engineForce = float(t.Number("engineForce", 1, 1e6, s.engineForce));
    s.topSpeedKmh = float(t.Number("topSpeedKmh", 1, 200, s.topSpeedKmh));
    return s;
}

bool LoadTractorSpecs(const std::filesystem::path& file, std::vector<TractorSpec>& out,
                      std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField doc(root, file.filename().string());
        const JsonField list = doc.List("tractors", 1, TractorSpec::kMaxTractors, "tractor");
        std::vector<TractorSpec> specs;
        for (size_t i = 0; i < list.size(); ++i) specs.push_back(ReadTractorSpec(list.Item(i), i));
        out = std::move(specs);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

namespace {

/// Height of the chassis middle above the ground when the tractor stands, metres.
constexpr float kRideHeight = 1.45f;

Color Paint(const std::string& hex) { return ModelData::ColorOf(hex); }

/// The model's wheel pivots in the order of the vehicle's wheel list (nearest pivot to each).
std::vector<GameObject*> WheelVisuals(GameObject& model, const VehicleSettings& settings) {
    std::vector<GameObject*> pivots;
    for (const char* n : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
        if (GameObject* w = model.FindChild(n)) pivots.push_back(w);
    std::vector<GameObject*> out;
    for (const WheelSettings& w : settings.wheels) {
        GameObject* best = nullptr;
        float bestD = 1e9f;
        for (GameObject* p : pivots) {
            const Vec3 at = p->transform().localPosition();
            const float d = (at.x - w.position.x) * (at.x - w.position.x) +
                            (at.z - w.position.z) * (at.z - w.position.z);
            if (d < bestD) bestD = d, best = p;
        }
        out.push_back(best);
    }
    return out;
}

}  // namespace

GameObject* BuildTractor(World& world, int index, const TractorSpec& stats) {
    GameObject* t = world.CreateObject("tractors." + std::to_string(index));
    t->SetTag(keys::kTagPlayer);

    // The tractor's origin is on the ground under its middle (where start poses and reset points
    // put it), so the stock wheel layout, made for an origin at chassis height, is lifted.
    BodyDef body;
    body.mass = stats.mass;
    body.centerOfMass = {0, kRideHeight - 0.4f, 0};
    t->AddComponent<RigidBody>(body);
    ColliderDef chassis;
    chassis.size = {1.9f, 1.2f, 4.4f};
    chassis.center = {0, kRideHeight + 0.2f, 0};
    t->AddComponent<BoxCollider>(chassis);

    VehicleSettings settings = VehiclePresets::Get("tractor");
    for (WheelSettings& w : settings.wheels) w.position.y += kRideHeight;
    settings.engineForce = stats.engineForce;
    settings.topSpeedKmh = stats.topSpeedKmh;
    auto* vc = t->AddComponent<VehicleController>(settings);
    vc->SetControllerOn(false);
    t->AddComponent<MinimapCamera>();
    auto* hitch = t->AddComponent<AttachEquipment>();
    t->AddComponent<WorkingSpeed>();
    t->AddComponent<TransportPickupObject>();

    // 0: the model, painted with the shared material the garage skins.
    auto paint =
        MaterialLibrary::Of(world).GetOrCreate(TractorPaintMaterialName(index), Paint(stats.paint));
    // It wears the skin the garage shows, whichever scene made the material first; with no
    // skins to read it keeps its plain paint.
    if (!WearGarageSkin(world, index) && !paint->texture()) paint->SetColor(Paint(stats.paint));
    GameObject* model = ModelLibrary::Shared().Build(
        world, ModelLibrary::Shared().Has(stats.model) ? stats.model : "tractor", t, "Model",
        nullptr, paint);
    vc->wheelVisuals = WheelVisuals(*model, settings);
    if (stats.engineClip) {
        // Its own clip, pitched and levelled as the game's engine is.
        DroneSound sound = EngineSound::Load();
        sound.clip = stats.engineClip;
        t->AddComponent<EngineVoice>()->sound = std::move(sound);
    }

    // 1: the trigger volume that meets tools and pickup zones. It carries no tag, so route
    // triggers count the tractor once, through its chassis.
    GameObject* volume = world.CreateObject("TriggerVolume", t);
    ColliderDef trigger;
    trigger.size = {2.6f, 2.2f, 5.6f};
    trigger.center = {0, 1.3f, -0.2f};
    trigger.isTrigger = true;
    volume->AddComponent<BoxCollider>(trigger);

    // 2: the marker the minimap shows.
    GameObject* marker = world.CreateObject("minimapMarker", t);
    // High above the cab, out of the follow view, for the minimap that looks down from above.
    marker->transform().SetLocalPosition({0, 40, 0});
    marker->SetLayer(kMinimapOnlyLayer);
    marker->AddComponent<MeshRenderer>(
        Meshes::Arrow(6, FarmPalette::Get().paintYellow),
        MaterialLibrary::Of(world).GetOrCreate("MinimapMarker", Color::White()));

    // 3: the hitch point.
    GameObject* back = world.CreateObject("backJoint", t);
    back->transform().SetLocalPosition(kTractorBackJoint);
    hitch->backJoint = back;

    // 4: the direction arrow, above the cab.
    GameObject* arrow = world.CreateObject("arrowDir", t);
    arrow->transform().SetLocalPosition({0, 4.2f, 0.5f});
    // Level with the cab it would be edge-on to the follow camera, which looks from about its
    // height: the arrow turns its face to the player.
    arrow->AddComponent<ArrowDir>()->faceCamera = true;
    GameObject* arrowMesh = world.CreateObject("Model", arrow);
    auto arrowMaterial =
        MaterialLibrary::Of(world).GetOrCreate("DirectionArrow", FarmPalette::Get().paintYellow);
    arrowMaterial->SetEmission(FarmPalette::Get().signGlow);
    arrowMesh->AddComponent<MeshRenderer>(Meshes::Arrow(2.6f), arrowMaterial)->castShadows = false;
    arrow->SetActive(false);

    t->SetActive(false);
    return t;
}

GameObject* BuildVehicleCamera(World& world) {
    GameObject* cam = world.CreateObject("vehicleCamera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->farClip = 900;
    camera->cullingMask = kWorldCameraMask;
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->distance = 9;
    follow->height = 4;
    follow->lookAtHeight = 1.5f;
    cam->SetActive(false);
    return cam;
}

}  // namespace furrow
