/*
 * Builds the 3D scene behind the menu: sky, sun, farm scenery, a row of turntables with a tractor
 * on each, and the camera. The tractors stand along the x axis from 0, one `spacing` apart, and
 * the scenery is sized and centred on that same row. Each tractor adds one camera spot and one
 * paint material to the returned Showroom, so both lists share the index of the tractor list.
 * Dragging on a tractor reaches the Rotate component of its turntable through a PointerTarget on
 * the same object.
 */
#include "scenes/MenuShowroom.h"

#include <algorithm>
#include <string>

#include "game/menu/Rotate.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/FirstFrameWithoutViews.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyLook.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/MenuContent.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/ModelLibrary.h"
#include "scenes/models/SceneryModels.h"
#include "scenes/models/SkyLooks.h"

namespace furrow {
namespace {

std::shared_ptr<Material> Colored(World& world, const std::string& name, const Color& color) {
    return MaterialLibrary::Of(world).GetOrCreate(name, color);
}

// `at` is relative to `parent`; a null parent is passed for the turntable bases, which belong to
// no other object. The object is returned so that a caller can adjust its renderer, as the ground
// does.
GameObject* Static(World& world, const std::string& name, GameObject* parent,
                   std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 at) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

void BuildScenery(World& world, const MenuContent& content, size_t tractors) {
    GameObject* scenery = world.CreateObject("showroomScenery");
    // The distance from the first tractor to the last, with room for at least five: two tractors
    // still give four spacings, seven give six. Taking the maximum before subtracting also keeps a
    // count of zero from wrapping round.
    const float width = content.spacing * float(std::max<size_t>(tractors, 5) - 1);
    // The ground lies beneath everything else here, so a shadow of its own would have nothing to
    // fall on.
    Static(world, "ground", scenery, Meshes::Plane(400, 400),
           Colored(world, "ShowroomGrass", FarmPalette::Get().grass), {width / 2, -0.02f, 0})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    Static(world, "yard", scenery, Meshes::Box({width + 24, 0.1f, 22}),
           Colored(world, "ShowroomYard", FarmPalette::Get().yard), {width / 2, 0.03f, 0});
    GameObject* barn = SceneryModels::Barn(world, "barn", scenery);
    barn->transform().SetLocalPosition({width / 2, 0, -26});
    barn->transform().SetLocalScale({2.2f, 1.6f, 1.4f});
    for (int i = 0; i < 9; ++i) {
        GameObject* tree = SceneryModels::Tree(world, "tree." + std::to_string(i), i, scenery);
        // Nine trees span eight gaps, from 18 before the first tractor to 18 past the last. Their
        // depth cycles through -34, -39 and -44, which breaks up the line and keeps them beyond
        // the barn at -26.
        const float x = -18 + float(i) * (width + 36) / 8;
        tree->transform().SetLocalPosition({x, 0, -34 - float(i % 3) * 5});
    }
    // Reaches 15 past the row at either end, a little more than the yard's 12, and stands beyond
    // the yard's edge.
    GameObject* fence = SceneryModels::Fence(world, "fence", width + 30, scenery);
    fence->transform().SetLocalPosition({width / 2, 0, -14});
}

}  // namespace

Showroom BuildShowroom(World& world, const MenuContent& content,
                       const std::vector<TractorSpec>& tractors) {
    Showroom s;
    RenderSettings::Of(world).SetSkybox(Material::Sky("MenuSky", SkyLooks::Get("clear")));
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetRotation(Quat::Euler(48, 150, 0));
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.95f;
    light->shadowDistance = 60;
    BuildScenery(world, content, tractors.size());

    // These two materials are shared by all turntables, so changing one recolours the lot; only
    // the paint is made per tractor.
    auto turntableMat = Colored(world, "Turntable", FarmPalette::Get().turntable);
    auto rimMat = Colored(world, "TurntableRim", FarmPalette::Get().paintYellow);
    for (size_t i = 0; i < tractors.size(); ++i) {
        // Must match the spacing used for the scenery's width, or the row drifts off the yard.
        const float x = float(i) * content.spacing;
        const std::string n = std::to_string(i);
        // The base has no parent, so it stays still while the table above it turns.
        GameObject* base = Static(world, "turntableBase." + n, nullptr,
                                  Meshes::Cylinder(3.6f, 0.16f, 40), rimMat, {x, 0.08f, 0});
        GameObject* table = world.CreateObject("turntables." + n);
        // The heights stack up: the base is 0.16 high, the table starts on top of it, and the
        // model stands on the 0.12 disc.
        table->transform().SetLocalPosition({x, 0.16f, 0});
        Static(world, "disc", table, Meshes::Cylinder(3.35f, 0.12f, 40), turntableMat,
               {0, 0.06f, 0});
        // The showroom model has its own copy of the paint, so a previewed skin stays here.
        auto paint = MaterialLibrary::Of(world).GetOrCreate("ShowroomTractor" + n,
                                                            ModelData::ColorOf(tractors[i].paint));
        paint->SetGloss(0.45f);
        s.materials.push_back(paint);
        // A model name the library does not know falls back to "tractor", so the turntable is not
        // left empty.
        GameObject* model = ModelLibrary::Shared().Build(
            world,
            ModelLibrary::Shared().Has(tractors[i].model) ? tractors[i].model
                                                          : std::string("tractor"),
            table, "Model", nullptr, paint);
        model->transform().SetLocalPosition({0, 0.12f, 0});
        auto* spin = table->AddComponent<Rotate>();
        spin->speed = 4;
        // The target sits on the table beside `spin`, so the raw pointer held by the callbacks
        // refers to a component of the same object.
        auto* target = table->AddComponent<PointerTarget>();
        target->center = {0, 1.4f, 0};
        target->size = {7, 3, 7};
        target->onPointerDown = [spin] { spin->OnPointerDown(); };
        target->onDrag = [spin] { spin->OnDrag(Pointer::Current().AxisX()); };
        (void)base;

        GameObject* spot = world.CreateObject("vehiclePositions." + n);
        // The eye keeps the same offset from each tractor, so moving between spots changes the
        // tractor in view but not the framing. Only x varies, for the eye and the point looked at
        // alike.
        const Vec3 eye{x + content.cameraSide, content.cameraHeight, content.cameraDistance};
        const Vec3 look{x, content.lookHeight, 0};
        spot->transform().SetPose(eye, Quat::LookRotation(look - eye));
        s.cameraSpots.push_back(spot);
    }

    GameObject* cam = world.CreateObject("cameraMain");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 42;
    camera->farClip = 500;
    // The menu's panels show at once at start-up; the showroom follows a frame later.
    cam->AddComponent<FirstFrameWithoutViews>();
    // Starts on the first tractor; with no tractors there is no spot, and the camera keeps its
    // default pose.
    if (!s.cameraSpots.empty())
        cam->transform().SetPose(s.cameraSpots[0]->transform().position(),
                                 s.cameraSpots[0]->transform().rotation());
    s.camera = cam;
    return s;
}

}  // namespace furrow
