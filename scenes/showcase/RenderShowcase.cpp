/*
 * Fills a world with a farm scene that shows what the renderer can draw: ground and roads, a yard,
 * a field, trees, driving machines and weather, with a HUD or a plain minimap if asked for.
 * BuildRenderShowcase runs the builders in order. That order matters, because later steps look up
 * objects of the yard by name and the camera, HUD and minimap need the tractor the machines step
 * hands back. From then on ShowcaseDriver moves each machine along its Path, and ShowcaseCamera
 * holds one view or chases that tractor.
 */
#include "scenes/showcase/RenderShowcase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/models/CropMeshes.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/ModelLibrary.h"
#include "scenes/models/ParticlePresets.h"
#include "scenes/models/SceneryMeshes.h"
#include "scenes/models/SceneryModels.h"
#include "scenes/models/SkyLooks.h"

namespace furrow {

namespace {

constexpr int kCellsPerSide = 40;
constexpr float kCell = 2.5f;
// The loop road round the farm yard: half sizes, corner radius, width.
constexpr float kLoopX = 46, kLoopZ = 32, kCorner = 12, kRoadWidth = 7;
// The field is 40 x 2.5 = 100 m on a side, so it runs from z = -148 to z = -48, south of the loop
// road.
constexpr float kFieldMinZ = -48 - kCellsPerSide * kCell, kFieldMaxZ = -48;

/// A closed path of points, walked at constant speed.
struct Path {
    std::vector<Vec3> points;
    std::vector<float> at;  // distance at each point
    float length = 0;

    // Call this once the points are set and before Sample, which depends on the table and the
    // length. The table has one entry more than there are points, for the leg back to the first: a
    // 10 m square gives 0, 10, 20, 30, 40.
    void Finish() {
        at.assign(points.size() + 1, 0);
        for (size_t i = 0; i < points.size(); ++i)
            at[i + 1] = at[i] + Distance(points[i], points[(i + 1) % points.size()]);
        length = at.back();
    }
    // Gives the place and the unit direction at distance d. Any d will do, since it is wrapped to
    // one lap: on a 40 m path 43 means 3, and -3 means 37, which is what a driver going backwards
    // hands in.
    void Sample(float d, Vec3& pos, Vec3& dir) const {
        d = std::fmod(d, length);
        if (d < 0) d += length;
        // A plain scan from the start finds the leg that holds d. It can't pass the last leg,
        // whose far end is the first point again.
        size_t i = 0;
        while (i + 1 < at.size() - 1 && at[i + 1] < d) ++i;
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % points.size()];
        float seg = at[i + 1] - at[i];
        // Two equal neighbouring points make a leg of no length; this takes its start instead of
        // dividing by zero.
        float f = seg > 1e-4f ? (d - at[i]) / seg : 0;
        pos = Lerp(a, b, f);
        dir = (b - a).Normalized();
    }
};

/// A rounded rectangle centred on (cx, cz).
Path RoundedRect(float cx, float cz, float hx, float hz, float r, int cornerSteps) {
    // Only the corners get points, cornerSteps + 1 each. The straight sides are the legs from one
    // corner's last point to the next one's first, and the closing leg in Path makes the fourth
    // side.
    Path p;
    struct Corner {
        float x, z, a0;
    };
    // Corners counter-clockwise seen from above, starting top right; angles from +X toward +Z.
    const Corner corners[4] = {{hx - r, hz - r, 0},
                               {-(hx - r), hz - r, 90},
                               {-(hx - r), -(hz - r), 180},
                               {hx - r, -(hz - r), 270}};
    for (const Corner& c : corners)
        for (int i = 0; i <= cornerSteps; ++i) {
            // With half sizes 46 and 32 and radius 12, the first corner is centred on (34, 20) and
            // runs from (46, 20) to (34, 32). The second starts at (-34, 32), so the side between
            // them is straight.
            float a = (c.a0 + 90.0f * i / cornerSteps) * kDeg2Rad;
            p.points.emplace_back(cx + c.x + std::cos(a) * r, 0, cz + c.z + std::sin(a) * r);
        }
    p.Finish();
    return p;
}

/// Drives its object round a path at a steady speed, rolling the wheels and steering the front
/// ones into the bends.
class ShowcaseDriver : public Component {
  public:
    Path path;
    float speed = 6;     // m/s
    // Grows or shrinks without limit, as Sample does the wrapping. The starting value sets where
    // on the lap the machine begins.
    float distance = 0;  // along the path
    bool reverseDirection = false;
    // Not owned. Without a target, an "Arrow" child keeps the pose it was given.
    GameObject* arrowTarget = nullptr;

    // Order matters here: the object gets its new pose first, since the steering reads the new
    // forward direction and the arrow its new world position.
    void Update() override {
        float dt = world().clock().deltaTime();
        distance += (reverseDirection ? -speed : speed) * dt;
        Vec3 pos, dir, aheadPos, aheadDir;
        path.Sample(distance, pos, dir);
        // The machine faces a point 3 m further along its travel rather than the leg it is on, so
        // it turns smoothly through the corner points instead of snapping from leg to leg.
        path.Sample(distance + (reverseDirection ? -3.0f : 3.0f), aheadPos, aheadDir);
        Vec3 heading = (aheadPos - pos).Normalized();
        // A unit vector has square length 1, so less than half means the two samples gave no
        // direction. The leg's own direction is then used, turned round when driving the path
        // backwards.
        if (heading.SqrLength() < 0.5f) heading = reverseDirection ? -dir : dir;
        transform().SetPose(pos, Quat::LookRotation(heading));
        Vec3 fwd = transform().forward();
        // The upward part of the cross product is the sine of the angle between where the machine
        // faces and where the path goes 3 m ahead; its sign tells left from right. The path's
        // direction is flipped for a driver going against it.
        float turn = Cross(fwd, (aheadDir * (reverseDirection ? -1.0f : 1.0f))).y;
        roll_ += speed * dt;
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR", "WheelL", "WheelR"}) {
            // The list covers tractor and trailer wheel names. A machine without one of them, or a
            // wheel without a child to measure, is simply passed over.
            GameObject* w = gameObject().FindChild(name);
            if (!w || w->childCount() == 0) continue;
            auto* r = w->child(0)->GetComponent<MeshRenderer>();
            // The wheel's size is taken from the mesh of its first child, half its height, so
            // wheels of different sizes turn at their own rates. Without a mesh 0.5 m is assumed.
            float radius = r && r->mesh() ? r->mesh()->bounds().size().y * 0.5f : 0.5f;
            // The sixth letter, right after "Wheel", marks the front pair. New names in the list
            // must keep that pattern and be at least six letters long.
            bool front = name[5] == 'F';
            // A sine of 0.2 steers by 12 degrees, and from 0.5 on the wheels stay at 30.
            float steer = front ? std::clamp(turn * 60.0f, -30.0f, 30.0f) : 0.0f;
            // Distance over radius is the angle in radians: 10 m on a 0.5 m wheel is 20 radians,
            // about 1146 degrees. The 0.1 m floor keeps a flat mesh from dividing by zero.
            float spin = (reverseDirection ? -roll_ : roll_) / std::max(radius, 0.1f) * kRad2Deg;
            // The rotation is set whole from the totals each frame, not added to the last one, so
            // steering and rolling don't mix and no error builds up.
            w->transform().SetLocalRotation(Quat::AngleAxis(steer, Vec3::Up()) *
                                            Quat::AngleAxis(spin, Vec3::Right()));
        }
        if (GameObject* arrow = gameObject().FindChild("Arrow"); arrow && arrowTarget) {
            Vec3 to = arrowTarget->transform().position() - arrow->transform().position();
            // With the height difference dropped the arrow stays level. Within a metre of the
            // target the direction would jump about, so it keeps its last one.
            to.y = 0;
            if (to.SqrLength() > 1) arrow->transform().SetRotation(Quat::LookRotation(to));
            float bob = std::sin(float(world().clock().time()) * 3) * 0.15f;
            Vec3 lp = arrow->transform().localPosition();
            // The height is set afresh from 4.3 m, the value BuildMachines places the arrow at, so
            // it bobs between 4.15 and 4.45 m without drifting. Change both places together.
            arrow->transform().SetLocalPosition({lp.x, 4.3f + bob, lp.z});
        }
    }

  private:
    float roll_ = 0;
};

/// Keeps a camera at one of the set views; view 1 chases a tractor like the follow camera.
class ShowcaseCamera : public Component {
  public:
    // 1 is the chase and 2 the field; any other value, or 1 without a target, shows the yard.
    int view = 0;
    GameObject* target = nullptr;

    // A blend of 1 puts the camera straight at its view, so the first picture doesn't glide in
    // from the origin.
    void Start() override { Place(1.0f); }
    // Unscaled time lets the camera keep moving when game time is slowed or stopped. At 60 frames
    // a second it covers about 7 percent of the remaining way each frame; the cap stops a frame
    // longer than 0.25 s from overshooting.
    void Update() override { Place(std::min(1.0f, world().clock().unscaledDeltaTime() * 4)); }

  private:
    void Place(float blend) {
        Vec3 eye, look;
        if (view == 1 && target) {
            Transform& t = target->transform();
            // The chase eye is 11 m behind, 6.5 m above and 2 m to the right of the tractor,
            // looking at a point 5 m in front of it.
            eye = t.position() - t.forward() * 11.0f + Vec3(0, 6.5f, 0) + t.right() * 2.0f;
            look = t.position() + t.forward() * 5 + Vec3(0, 0.5f, 0);
        } else if (view == 2) {
            eye = {-62, 30, kFieldMinZ - 18};
            look = {0, 0, (kFieldMinZ + kFieldMaxZ) * 0.5f + 10};
        } else {
            eye = {-78, 34, -62};
            look = {6, 0, -22};
        }
        Vec3 pos = Lerp(transform().position(), eye, blend);
        // Only the position is eased. The rotation is worked out from the eased position, so the
        // camera keeps looking exactly at its point while it lags behind.
        transform().SetPose(pos, Quat::LookRotation(look - pos));
    }
};

// Materials are shared by name within the world, so a texture, gloss or emission set on one shows
// on everything that uses that name.
std::shared_ptr<Material> Mat(World& w, const std::string& name, const Color& c) {
    return MaterialLibrary::Of(w).GetOrCreate(name, c);
}

GameObject* Static(World& w, const std::string& name, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> mat, const Vec3& pos, float yaw = 0,
                   GameObject* parent = nullptr) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPose(pos, Quat::AngleAxis(yaw, Vec3::Up()));
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

// A quarter ring of road for the loop's corners.
std::shared_ptr<Mesh> RoadCorner(float radius, float width) {
    auto m = std::make_shared<Mesh>("RoadCorner");
    MeshBuilder b(*m);
    const int steps = 10;
    const Color asphalt = FarmPalette::Get().road, kerb = FarmPalette::Get().kerb;
    // Lays a flat quarter band between two radii in ten steps of 9 degrees, from +X round to +Z.
    auto ring = [&](float r0, float r1, float y, const Color& c) {
        for (int i = 0; i < steps; ++i) {
            float a0 = 90.0f * i / steps * kDeg2Rad, a1 = 90.0f * (i + 1) / steps * kDeg2Rad;
            b.Quad({std::cos(a0) * r0, y, std::sin(a0) * r0},
                   {std::cos(a1) * r0, y, std::sin(a1) * r0},
                   {std::cos(a1) * r1, y, std::sin(a1) * r1},
                   {std::cos(a0) * r1, y, std::sin(a0) * r1}, c, Vec3(0, 1, 0));
        }
    };
    // With radius 12 and width 7 the asphalt lies between 8.5 and 15.5 m with 0.4 m of kerb on
    // either side. Widths and heights are those of SceneryMeshes::Road, so corners and straights
    // meet flush; change them together.
    ring(radius - width * 0.5f, radius + width * 0.5f, 0.02f, asphalt);
    ring(radius - width * 0.5f - 0.4f, radius - width * 0.5f, 0.03f, kerb);
    ring(radius + width * 0.5f, radius + width * 0.5f + 0.4f, 0.03f, kerb);
    return m;
}

void BuildGroundAndRoads(World& w, GameObject* root) {
    auto grass = Mat(w, "ShowcaseGrass", FarmPalette::Get().grass);
    // Two close greens in big soft squares keep the lawn from looking like a flat sheet.
    auto lawn = Texture::Noise("ShowcaseLawn", 128, Color::White(), Color::Hex(0xE6EEDC), 6, 7);
    grass->SetTexture(lawn);
    grass->SetTiling(24, 24);
    auto ground = Static(w, "Ground", Meshes::Plane(900, 900, 1, 1, Color::White(), 36), grass,
                         {0, 0, 0}, 0, root);
    ground->GetComponent<MeshRenderer>()->castShadows = false;

    // White, because the road meshes carry their colours in their vertices.
    auto scenery = Mat(w, "Scenery", Color::White());
    GameObject* roads = w.CreateObject("Roads", root);
    // The straights stop where the corners begin: 2 x (46 - 12) = 68 m along X and 2 x (32 - 12) =
    // 40 m along Z.
    float straightX = 2 * (kLoopX - kCorner), straightZ = 2 * (kLoopZ - kCorner);
    auto roadX = SceneryMeshes::Road(straightX, kRoadWidth);
    auto roadZ = SceneryMeshes::Road(straightZ, kRoadWidth);
    auto corner = RoadCorner(kCorner, kRoadWidth);
    // A road mesh runs along Z, so a turn of 90 degrees lays it along X.
    Static(w, "RoadN", roadX, scenery, {0, 0, kLoopZ}, 90, roads);
    Static(w, "RoadS", roadX, scenery, {0, 0, -kLoopZ}, 90, roads);
    Static(w, "RoadE", roadZ, scenery, {kLoopX, 0, 0}, 0, roads);
    Static(w, "RoadW", roadZ, scenery, {-kLoopX, 0, 0}, 0, roads);
    const float cx = kLoopX - kCorner, cz = kLoopZ - kCorner;
    // The corner mesh spans +X to +Z from its centre; turn it for each corner.
    Static(w, "CornerNE", corner, scenery, {cx, 0, cz}, 0, roads);
    // A turn of -90 degrees takes +X to +Z and +Z to -X, which is the quarter this corner needs.
    Static(w, "CornerNW", corner, scenery, {-cx, 0, cz}, -90, roads);
    Static(w, "CornerSW", corner, scenery, {-cx, 0, -cz}, 180, roads);
    Static(w, "CornerSE", corner, scenery, {cx, 0, -cz}, 90, roads);
    // The road out to the hut area and beyond, north and west.
    auto longRoad = SceneryMeshes::Road(200, kRoadWidth);
    // The 200 m strip is placed by its middle, so it starts on the loop's centre line at z = 32
    // and ends at z = 232.
    Static(w, "RoadOutN", longRoad, scenery, {0, 0, kLoopZ + 100}, 0, roads);
    Static(w, "RoadOutW", longRoad, scenery, {-kLoopX - 100, 0, 0}, 90, roads);
}

void BuildYard(World& w, GameObject* root) {
    GameObject* yard = w.CreateObject("FarmYard", root);
    // The names "Barn" and "Silo2" matter: the arrow's target and the HUD's destination are found
    // by them.
    SceneryModels::Barn(w, "Barn", yard)
        ->transform()
        .SetLocalPose({-8, 0, 8}, Quat::AngleAxis(180, Vec3::Up()));
    SceneryModels::Barn(w, "Shed", yard)
        ->transform()
        .SetLocalPose({-30, 0, 6}, Quat::AngleAxis(90, Vec3::Up()));
    SceneryModels::Silo(w, "Silo1", yard)->transform().SetLocalPosition({12, 0, 14});
    SceneryModels::Silo(w, "Silo2", yard)->transform().SetLocalPosition({19, 0, 10});
    // Hay bales stacked by the barn.
    auto hay = Mat(w, "ShowcaseHay", FarmPalette::Get().hay);
    auto bale = Meshes::Cylinder(0.75f, 1.2f, 12);
    int n = 0;
    // Eight bales lie on the ground in two rows, raised by their radius of 0.75 m. The turn about
    // Z lays each cylinder on its side with its axis along X.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            GameObject* b = Static(w, "Bale" + std::to_string(n++), bale, hay,
                                   {6.0f + i * 1.6f, 0.75f, -8.0f - j * 1.3f}, 0, yard);
            b->transform().SetLocalRotation(Quat::AngleAxis(90, Vec3::Forward()));
        }
    // Three more lie in the groove between the rows, at z = -8.6 between -8 and -9.3. The counter
    // runs on, so names stay unique from Bale0 to Bale10.
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Static(w, "Bale" + std::to_string(n++), bale, hay,
                               {6.8f + i * 1.6f, 2.2f, -8.6f}, 0, yard);
        b->transform().SetLocalRotation(Quat::AngleAxis(90, Vec3::Forward()));
    }
    // White fences round the paddock beside the barn.
    const float x0 = -34, x1 = -16, z0 = -22, z1 = -8;
    SceneryModels::Fence(w, "FenceS", x1 - x0, yard)->transform().SetLocalPosition({x0, 0, z0});
    SceneryModels::Fence(w, "FenceN", x1 - x0, yard)->transform().SetLocalPosition({x0, 0, z1});
    // A fence runs along +X from its own origin; turned by -90 degrees it runs along +Z, so both
    // side fences start at the south corners and end at z1.
    SceneryModels::Fence(w, "FenceW", z1 - z0, yard)
        ->transform()
        .SetLocalPose({x0, 0, z0}, Quat::AngleAxis(-90, Vec3::Up()));
    SceneryModels::Fence(w, "FenceE", z1 - z0, yard)
        ->transform()
        .SetLocalPose({x1, 0, z0}, Quat::AngleAxis(-90, Vec3::Up()));
    // A trailer parked under the silo spout, being filled.
    GameObject* trailer =
        ModelLibrary::Shared().Build(w, "trailer", yard, "ParkedTrailer", nullptr,
                                     Mat(w, "ShowcaseTrailerPaint", FarmPalette::Get().paintGreen));
    trailer->transform().SetLocalPose({24, 0, 0}, Quat::AngleAxis(0, Vec3::Up()));
    GameObject* spout = w.CreateObject("Spout", yard);
    spout->transform().SetLocalPosition({24, 4.0f, -1});
    ParticlePresets::AddTo(*spout, "filling");
    // Confetti and coins over the yard, as when a level is won.
    GameObject* party = w.CreateObject("Celebration", yard);
    party->transform().SetLocalPosition({-2, 1, -14});
    auto* confetti = ParticlePresets::AddTo(*party, "confetti");
    // Set on this one system after it is added, so the effect keeps running here whatever its
    // preset says.
    confetti->looping = true;
    GameObject* coins = w.CreateObject("Coins", yard);
    coins->transform().SetLocalPosition({2, 1, -14});
    auto* c = ParticlePresets::AddTo(*coins, "coins");
    c->looping = true;
}

// Builds 40 x 40 cells, each an object with a ground tile and, outside the ploughed part, a crop.
// The cells share one tile mesh, one tuft mesh and one material per kind of ground or crop; only
// position and crop height differ from cell to cell.
void BuildField(World& w, GameObject* root) {
    GameObject* field = w.CreateObject("Field", root);
    auto soil = Mat(w, "CellSoil", FarmPalette::Get().soil);
    auto ploughed = Mat(w, "CellPloughed", FarmPalette::Get().soil);
    ploughed->SetTexture(
        Texture::Stripes("Furrows", 32, Color::White(), Color::Hex(0xB89C80), 4, false));
    ploughed->SetTiling(2, 2);
    auto grassCell = Mat(w, "CellGrass", Color::Hex(0x5DAE3B));
    auto wheat = Mat(w, "CropWheat", FarmPalette::Get().wheat);
    auto stubble = Mat(w, "CropStubble", Color::Hex(0xCDB26A));
    auto grassCrop = Mat(w, "CropGrass", Color::Hex(0x4E9F34));
    auto tile = Meshes::Plane(kCell, kCell);
    auto tufts = CropMeshes::Tufts(kCell, 1.0f, 3);
    const float x0 = -kCellsPerSide * kCell * 0.5f;
    for (int i = 0; i < kCellsPerSide; ++i)
        for (int j = 0; j < kCellsPerSide; ++j) {
            GameObject* cell = w.CreateObject("Cell", field);
            cell->SetLayer(10);
            // The half step centres the tile in its cell: the first lies at x = -48.75, z =
            // -146.75. The 3 cm lift keeps it clear of the lawn at y = 0.
            cell->transform().SetLocalPosition(
                {x0 + (i + 0.5f) * kCell, 0.03f, kFieldMinZ + (j + 0.5f) * kCell});
            // West quarter ploughed, a band of grass, the rest wheat with a harvested strip.
            std::shared_ptr<Material> ground = soil, crop;
            float height = 1;
            // The columns split from west to east: ploughed up to x = -25, grass up to -10,
            // stubble up to 5 and wheat from there. The harvester's path in BuildMachines counts
            // on the wheat starting at column 22.
            if (i < 10) {
                ground = ploughed;
            } else if (i < 16) {
                ground = grassCell;
                crop = grassCrop;
                // The southern half of the grass stands more than twice as high as the northern
                // half.
                height = (j < 20) ? 0.45f : 0.2f;
            } else if (i < 22) {
                crop = stubble;
                height = 0.18f;
            } else {
                crop = wheat;
                // Gives five heights from 0.95 to 1.05 in a fixed pattern, so the wheat isn't flat
                // yet looks the same in each run. Cell (22, 0) has 682 % 5 = 2 and so height 1.0.
                height = 0.95f + 0.1f * float((i * 31 + j * 17) % 5) / 4.0f;
            }
            GameObject* g = Static(w, "Ground", tile, ground, {}, 0, cell);
            g->GetComponent<MeshRenderer>()->castShadows = false;
            if (crop) {
                GameObject* c = Static(w, "Crop", tufts, crop, {0, 0.01f, 0}, 0, cell);
                c->transform().SetLocalScale({1, height, 1});
                // Crops shade each other too little to be worth a shadow pass over the field.
                c->GetComponent<MeshRenderer>()->castShadows = false;
            }
        }
    // Fence along the field's north edge, with a gap for the gate.
    SceneryModels::Fence(w, "FieldFenceW", 45, field)
        ->transform()
        .SetLocalPosition({x0 - 1, 0, kFieldMaxZ + 2});
    // The two 45 m fences cover x = -51 to -6 and x = 6 to 51, leaving a 12 m gap in the middle.
    SceneryModels::Fence(w, "FieldFenceE", 45, field)
        ->transform()
        .SetLocalPosition({-x0 - 44, 0, kFieldMaxZ + 2});
}

void BuildTrees(World& w, GameObject* root) {
    GameObject* trees = w.CreateObject("Trees", root);
    uint32_t s = 12345;
    // A small generator with a fixed start value, giving 0 to 1, so the trees come out alike in
    // each run. The trees draw from one sequence: adding, removing or moving a plant call changes
    // the trees planted after it.
    auto rnd = [&s] {
        s = s * 1664525u + 1013904223u;
        return float((s >> 8) & 0xFFFF) / 65535.0f;
    };
    int n = 0;
    auto plant = [&](float x, float z) {
        // Tree takes the seed modulo 8, so any value is fine here. The random size of 0.8 to 1.3
        // and the turn keep trees of the same model from looking alike.
        GameObject* t =
            SceneryModels::Tree(w, "Tree" + std::to_string(n), n * 7 + int(rnd() * 8), trees);
        float sc = 0.8f + rnd() * 0.5f;
        t->transform().SetLocalPose({x, 0, z}, Quat::AngleAxis(rnd() * 360, Vec3::Up()));
        t->transform().SetLocalScale({sc, sc, sc});
        ++n;
    };
    // Two rows to the north, one on either side and one south of the field frame the farm, each
    // tree moved a little off its even spacing.
    for (float x = -150; x <= 150; x += 9) plant(x + rnd() * 4, 62 + rnd() * 10);
    for (float x = -150; x <= 150; x += 10) plant(x + rnd() * 4, 80 + rnd() * 14);
    for (float z = -170; z <= 60; z += 9) plant(-88 - rnd() * 8, z + rnd() * 4);
    for (float z = -170; z <= 60; z += 9) plant(86 + rnd() * 8, z + rnd() * 4);
    for (float x = -80; x <= 80; x += 9) plant(x + rnd() * 4, kFieldMinZ - 10 - rnd() * 8);
    // A few in the yard for shade.
    plant(-22, 22);
    plant(30, 20);
    plant(-38, -28);
}

// Puts five tractors on the loop road and a harvester in the wheat. `chaseTarget` is set to the
// first tractor, which the camera and the HUD or minimap then follow.
void BuildMachines(World& w, GameObject* root, GameObject*& chaseTarget) {
    GameObject* machines = w.CreateObject("Machines", root);
    const Color paints[5] = {FarmPalette::Get().paintRed, FarmPalette::Get().paintGreen,
                             FarmPalette::Get().paintBlue, FarmPalette::Get().paintYellow,
                             FarmPalette::Get().paintOrange};
    // The two lanes lie 1.8 m either side of the centre line. Half sizes and radius change by the
    // same amount, so the corner centres stay put and the lanes run parallel to the road all the
    // way round.
    Path loop = RoundedRect(0, 0, kLoopX - 1.8f, kLoopZ - 1.8f, kCorner - 1.8f, 8);
    Path outer = RoundedRect(0, 0, kLoopX + 1.8f, kLoopZ + 1.8f, kCorner + 1.8f, 8);
    // Found by name, so the yard must already be built.
    auto barn = w.Find("Barn");
    for (int i = 0; i < 5; ++i) {
        // Each tractor has a paint of its own, so the band texture given to the third doesn't show
        // on the others.
        auto paint = Mat(w, "ShowcasePaint" + std::to_string(i), paints[i]);
        paint->SetGloss(0.35f);
        if (i == 2) {
            // One skinned tractor: a white band with a thin dark trim line.
            paint->SetTexture(Texture::Band("ShowcaseSkinBand", 64, Color::White(),
                                            Color::Hex(0xF4F4F4) * Color(0.45f, 0.6f, 1.6f),
                                            Color::Hex(0x1A1A1A)));
        }
        GameObject* t = ModelLibrary::Shared().Build(w, "tractor", machines,
                                                     "Tractor" + std::to_string(i), nullptr, paint);
        auto* d = t->AddComponent<ShowcaseDriver>();
        // Even tractors drive the inner lane, odd ones the outer lane the other way round, so they
        // meet as oncoming traffic.
        d->path = (i % 2 == 0) ? loop : outer;
        d->reverseDirection = (i % 2 == 1);
        d->speed = 5.5f + i * 0.6f;
        // Needs the path set above. The starts are spread over the lap at 5, 24, 43, 62 and 81
        // percent.
        d->distance = d->path.length * (0.05f + i * 0.19f);
        if (i == 0) {
            auto arrowMat = Mat(w, "ShowcaseArrow", Color::Hex(0xFFD23F));
            arrowMat->SetEmission(Color(0.35f, 0.28f, 0.05f));
            GameObject* arrow =
                Static(w, "Arrow", Meshes::Arrow(2.2f), arrowMat, {0, 4.3f, 0}, 0, t);
            arrow->GetComponent<MeshRenderer>()->castShadows = false;
            d->arrowTarget = barn;
            chaseTarget = t;
        }
        if (i == 1) {
            GameObject* tr = ModelLibrary::Shared().Build(
                w, "trailer", t, "Trailer", nullptr,
                Mat(w, "ShowcaseTrailerPaint", FarmPalette::Get().paintGreen));
            // As a child of the tractor the trailer has no driver of its own; it rides rigidly 6.3
            // m behind, also in bends.
            tr->transform().SetLocalPosition({0, 0, -6.3f});
        }
    }
    // The harvester works the wheat along the edge of the harvested strip.
    auto hpaint = Mat(w, "ShowcaseHarvesterPaint", Color::Hex(0x3FA34D));
    GameObject* h =
        ModelLibrary::Shared().Build(w, "harvester", machines, "Harvester", nullptr, hpaint);
    auto* hd = h->AddComponent<ShowcaseDriver>();
    // Column 22 starts at x = 5, so the harvester drives at x = 8, 3 m into the wheat.
    float hx = -kCellsPerSide * kCell * 0.5f + 22 * kCell + 3;
    // A path is always closed, so going there and back is a loop only 0.1 m wide: north from z =
    // -140 to -58, across, and south again. A lap is about 164 m, some 75 s at this speed.
    hd->path.points = {{hx, 0, kFieldMinZ + 8},
                       {hx, 0, kFieldMaxZ - 10},
                       {hx + 0.1f, 0, kFieldMaxZ - 10.1f},
                       {hx + 0.1f, 0, kFieldMinZ + 8.1f}};
    hd->path.Finish();
    hd->speed = 2.2f;
    hd->distance = 30;
    // The model's own states: reel turning, header lowered, as in the game.
    auto* anim = h->GetComponent<Animator>();
    // Relies on the harvester model coming with an Animator that has a state of this name.
    anim->Play("Working");
    GameObject* dust = w.CreateObject("Dust", h);
    dust->transform().SetLocalPosition({0, 0.4f, -4.0f});
    ParticlePresets::AddTo(*dust, "dust");
}

// Offsets count from the anchor with x to the right and y down, so items at the bottom or right
// edge take negative values to move inward, as the pedals do with -40.
GameObject* UiObject(World& w, const std::string& name, GameObject* parent, UiRect::Anchor anchor,
                     UiVec2 pos, UiVec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place(anchor, pos, size);
    return o;
}

Text* Label(World& w, GameObject* parent, const std::string& text, float size, bool bold,
            Color color = Color::White()) {
    GameObject* o = w.CreateObject("Label", parent);
    o->AddComponent<UiRect>()->Place(UiRect::Anchor::Stretch, {0, 0}, {0, 0});
    auto* t = o->AddComponent<Text>(text);
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    return t;
}

Button* HudButton(World& w, GameObject* parent, const std::string& name, UiRect::Anchor anchor,
                  UiVec2 pos, UiVec2 size, Color color, const std::string& caption,
                  float fontSize) {
    GameObject* o = UiObject(w, name, parent, anchor, pos, size);
    auto* b = o->AddComponent<Button>();
    b->color = color;
    // Follows the shorter side, so wide and square buttons look equally round: 96 x 96 gets a
    // radius of about 27.
    b->cornerRadius = std::min(size.x, size.y) * 0.28f;
    if (!caption.empty()) Label(w, o, caption, fontSize, true);
    return b;
}

// Lays out a sample HUD. The timer, level, objective and progress are fixed values that nothing
// here updates; the minimap is the part tied to the scene, through the tractor and the
// destination.
void BuildHud(World& w, GameObject* root, GameObject* tractor, GameObject* destination) {
    GameObject* canvasObj = w.CreateObject("HUD", root);
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<UiRect>()->Place(UiRect::Anchor::Stretch, {0, 0}, {0, 0});

    // Timer and level label at the top centre, pause between the two banner slots.
    GameObject* timer = UiObject(w, "Timer", canvasObj, UiRect::Anchor::Top, {0, 18}, {260, 92});
    timer->AddComponent<Panel>()->color = Color(0.08f, 0.12f, 0.16f, 0.72f);
    Label(w, timer, "01:45", 64, true);
    GameObject* level = UiObject(w, "Level", canvasObj, UiRect::Anchor::Top, {0, 116}, {400, 50});
    Label(w, level, "Level 1", 38, true, Color::Hex(0xFFE36B));
    HudButton(w, canvasObj, "Pause", UiRect::Anchor::Top, {250, 18}, {96, 96}, Color::Hex(0xF2A33A),
              "II", 52);

    // The objective popup in the upper middle, with its progress bar.
    GameObject* objective =
        UiObject(w, "Objective", canvasObj, UiRect::Anchor::Top, {0, 190}, {760, 150});
    auto* card = objective->AddComponent<Panel>();
    card->color = Color(1, 1, 1, 0.92f);
    card->cornerRadius = 30;
    GameObject* objectiveLine =
        UiObject(w, "Text", objective, UiRect::Anchor::Top, {0, 14}, {700, 80});
    auto* line = objectiveLine->AddComponent<Text>("Drive to the barn and hitch the trailer");
    line->fontSize = 36;
    line->bold = true;
    line->color = Color::Hex(0x2B3A2E);
    GameObject* bar =
        UiObject(w, "Progress", objective, UiRect::Anchor::Bottom, {0, -20}, {640, 34});
    auto* progress = bar->AddComponent<Slider>();
    progress->SetValue(0.62f);
    progress->color = Color::Hex(0xD9DED5);
    progress->fillColor = FarmPalette::Get().grass;
    progress->cornerRadius = 17;

    // Driving controls: steer arrows at the bottom left, pedals at the bottom right.
    const Color arrow = Color::Hex(0x3A8DDE);
    HudButton(w, canvasObj, "Left", UiRect::Anchor::BottomLeft, {40, -40}, {190, 190}, arrow, "<",
              110);
    HudButton(w, canvasObj, "Right", UiRect::Anchor::BottomLeft, {260, -40}, {190, 190}, arrow, ">",
              110);
    HudButton(w, canvasObj, "Brake", UiRect::Anchor::BottomRight, {-280, -40}, {190, 150},
              Color::Hex(0xD94B3A), "BRAKE", 40);
    auto* race = HudButton(w, canvasObj, "Race", UiRect::Anchor::BottomRight, {-40, -40},
                           {210, 230}, Color::Hex(0x4DB848), "GO", 72);
    race->SetHeld(true);  // shown pressed, as while the player holds it

    // The minimap above the right pedals, turning with the tractor, with the route to the barn.
    GameObject* mapObj =
        UiObject(w, "Minimap", canvasObj, UiRect::Anchor::BottomRight, {-44, -300}, {330, 330});
    // The map camera sits on the tractor and so moves with it, while the picture is drawn by the
    // renderer on the HUD object; SetCamera joins the two.
    auto* mapCam = tractor->AddComponent<MinimapCamera>();
    mapCam->viewSize = 55;
    auto* mr = mapObj->AddComponent<MinimapRenderer>();
    mr->SetCamera(mapCam);
    mr->borderWidth = 7;
    auto* routes = mapObj->AddComponent<MinimapRoutes>();
    RoadGraph roads;
    // The route network is the loop's centre line, with 3 steps per corner giving 16 nodes. Each
    // is joined to the next, and the modulo joins node 15 back to node 0.
    Path loop = RoundedRect(0, 0, kLoopX, kLoopZ, kCorner, 3);
    roads.nodes = loop.points;
    for (size_t i = 0; i < roads.nodes.size(); ++i)
        roads.edges.emplace_back(int(i), int((i + 1) % roads.nodes.size()));
    routes->SetRoads(roads);
    routes->SetStart(tractor);
    routes->SetDestination(destination);
    // Comes last, as it needs the roads, the start and the destination.
    routes->CalculateAndShow();
}

}  // namespace

void BuildRenderShowcase(World& w, const ShowcaseOptions& options) {
    GameObject* root = w.CreateObject("Showcase");

    GameObject* sun = w.CreateObject("Sun", root);
    sun->transform().SetRotation(Quat::Euler(48, 140, 0));
    sun->AddComponent<Light>();

    SkyLook look = SkyLooks::Get(options.weather == ShowcaseOptions::Weather::Rain   ? "rain"
                                 : options.weather == ShowcaseOptions::Weather::Snow ? "snow"
                                                                                     : "clear");
    RenderSettings::Of(w).SetSkybox(Material::Sky("ShowcaseSky", look));

    BuildGroundAndRoads(w, root);
    BuildYard(w, root);
    BuildField(w, root);
    BuildTrees(w, root);
    // Filled in by BuildMachines and used below by the camera, the HUD and the minimap, so those
    // steps must follow it.
    GameObject* chase = nullptr;
    BuildMachines(w, root, chase);

    GameObject* weather = w.CreateObject("Weather", root);
    GameObject* rain = w.CreateObject("Rain", weather);
    ParticlePresets::AddTo(*rain, "rain");
    GameObject* snow = w.CreateObject("Snow", weather);
    ParticlePresets::AddTo(*snow, "snow");
    // Both effects are built whatever the weather, and only the matching one is left active; clear
    // weather switches both off.
    rain->SetActive(options.weather == ShowcaseOptions::Weather::Rain);
    snow->SetActive(options.weather == ShowcaseOptions::Weather::Snow);

    GameObject* camObj = w.CreateObject("Main Camera", root);
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 55;
    cam->farClip = 900;
    auto* rig = camObj->AddComponent<ShowcaseCamera>();
    rig->view = options.view;
    rig->target = chase;

    // The HUD brings its own minimap, so the plain one is made only when the HUD is off.
    if (options.hud && chase) {
        BuildHud(w, root, chase, w.Find("Silo2"));
    } else if (options.minimap && chase) {
        GameObject* mm = w.CreateObject("MinimapCamera", chase);
        // Hangs 90 m above the tractor as its child, so it moves and turns with it. The quarter
        // turn about X points it straight down, and the clip range of 1 to 200 m takes in the
        // ground.
        mm->transform().SetLocalPose({0, 90, 0}, Quat::AngleAxis(90, Vec3::Right()));
        auto* mc = mm->AddComponent<Camera>();
        mc->isMinimap = true;
        mc->orthographic = true;
        mc->orthographicSize = 45;
        mc->depth = 10;
        mc->clear = Camera::Clear::SolidColor;
        mc->background = FarmPalette::Get().grass;
        mc->nearClip = 1;
        mc->farClip = 200;
        // Lower right corner, square on a 16:9 window.
        mc->viewport = {0.78f, 0.04f, 0.19f, 0.19f * 16.0f / 9.0f};
    }
}

}  // namespace furrow
