#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderQueue.h"

namespace furrow {
namespace {

/// A camera at the origin looking along +Z, and the filter for its view.
struct View {
    World& world;
    Camera* cam;
    explicit View(World& w) : world(w) {
        cam = w.CreateObject("Cam")->AddComponent<Camera>();
        // Far beyond the most distant object placed in these tests (z 400), so the far plane
        // doesn't decide what is left out.
        cam->farClip = 2000;
    }
    RenderQueue::ViewFilter Filter() const {
        RenderQueue::ViewFilter f;
        f.viewProj = cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix();
        f.cameraPosition = f.lodOrigin = cam->transform().position();
        return f;
    }
};

GameObject* Place(World& w, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m,
                  const Vec3& at, GameObject* parent = nullptr) {
    GameObject* o = w.CreateObject("o", parent);
    // Local to the parent, so an object placed at {} under a cell stands exactly where the cell
    // does.
    o->transform().SetLocalPosition(at);
    o->AddComponent<MeshRenderer>(mesh, m);
    return o;
}

TEST(RenderQueue, AFieldOf1600CellsIsOneInstancedBatch) {
    World world;
    View view(world);
    auto tile = Meshes::Plane(2.5f, 2.5f);
    auto soil = Material::Make("Soil", Color::Hex(0x8B5A2B));
    GameObject* field = world.CreateObject("Field");
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            GameObject* cell = world.CreateObject("Cell", field);
            cell->transform().SetLocalPosition({-50 + i * 2.5f, -2, 80 + j * 2.5f});
            // The tile itself sits at zero, so the height of -2 checked in m[13] (the y of the
            // matrix's translation) can come only from the parent cell.
            Place(world, tile, soil, {}, cell);
        }
    RenderQueue q;
    q.Collect(world);
    q.Build(view.Filter());
    ASSERT_EQ(q.batches().size(), 1u);
    EXPECT_EQ(q.batches()[0].count, 1600u);
    EXPECT_EQ(q.instances().size(), 1600u);
    // The instance matrices carry the parents' poses.
    EXPECT_FLOAT_EQ(q.instances()[0].m[13], -2.0f);
}

TEST(RenderQueue, BatchesSplitByMeshMaterialAndTheInstancingSwitch) {
    World world;
    View view(world);
    auto cube = Meshes::Named("Cube");
    auto ball = Meshes::Named("Sphere");
    auto red = Material::Make("Red", Color::Hex(0xD62828)),
         blue = Material::Make("Blue", Color::Hex(0x2B6CD4));
    Place(world, cube, red, {0, 0, 10});
    Place(world, cube, red, {2, 0, 10});
    Place(world, cube, blue, {4, 0, 10});
    Place(world, ball, red, {6, 0, 10});
    Place(world, cube, red, {-2, 0, 10})->GetComponent<MeshRenderer>()->instancing = false;
    Place(world, cube, red, {-4, 0, 10})->SetActive(false);
    Place(world, cube, red, {0, 0, -10});  // behind the camera
    RenderQueue q;
    q.Collect(world);
    q.Build(view.Filter());
    size_t total = 0;
    int redCubes = 0;
    for (const Batch& b : q.batches()) {
        total += b.count;
        // Counts batches, not cubes: the two instanced red cubes add one, and the red cube with
        // instancing off adds another.
        if (b.mesh == cube.get() && b.material == red.get()) redCubes++;
    }
    EXPECT_EQ(total, 5u) << "hidden and behind-the-camera objects are left out";
    EXPECT_EQ(redCubes, 2) << "the one that opted out of instancing draws on its own";
    // The red cubes at x 0 and 2 share a batch; the red cube at x -2, the blue cube and the red
    // sphere have one each.
    EXPECT_EQ(q.batches().size(), 4u);
}

TEST(RenderQueue, AViewDistanceLeavesOutOnlyWhatLiesWhollyBeyondIt) {
    World world;
    View view(world);
    auto cube = Meshes::Named("Cube");  // a bounding sphere of about 0.87 m
    auto grey = Material::Make("Grey", Color::Hex(0x808080));
    // With a limit of 100 and a radius of 0.87, the cube at 100.5 begins at about 99.6 and stays,
    // while the one at 101.5 begins at about 100.6 and goes.
    for (float z : {50.0f, 100.5f, 101.5f, 400.0f}) Place(world, cube, grey, {0, 0, z});
    RenderQueue q;
    q.Collect(world);
    auto drawn = [&](float maxDistance) {
        RenderQueue::ViewFilter f = view.Filter();
        f.maxDistance = maxDistance;
        q.Build(f);
        size_t n = 0;
        for (const Batch& b : q.batches()) n += b.count;
        return n;
    };
    EXPECT_EQ(drawn(0), 4u) << "no limit";
    EXPECT_EQ(drawn(100), 2u) << "the cube reaching back inside 100 m stays";
    EXPECT_EQ(drawn(1000), 4u);
}

TEST(RenderQueue, SeeThroughAfterOpaqueFarthestFirstAndDetailDropsWithDistance) {
    World world;
    View view(world);
    auto glass = Material::Make("Glass");
    glass->SetBlend(Material::Blend::Transparent);
    auto ghost = Material::Make("Ghost");
    ghost->SetBlend(Material::Blend::Transparent);
    auto cube = Meshes::Named("Cube");
    Place(world, cube, glass, {0, 0, 5});
    Place(world, cube, ghost, {0, 0, 50});
    auto near = std::make_shared<Mesh>(*Meshes::Box({1, 1, 1}));
    auto far = Meshes::Box({1, 1, 1});
    near->SetLod(far, 30);
    auto wall = Material::Make("Wall");
    Place(world, near, wall, {0, 0, 10});
    Place(world, near, wall, {0, 0, 100});
    RenderQueue q;
    q.Collect(world);
    q.Build(view.Filter());
    ASSERT_EQ(q.batches().size(), 4u);
    EXPECT_FALSE(q.batches()[0].transparent);
    EXPECT_EQ(q.batches()[0].mesh, near.get()) << "near the camera: the detailed mesh, drawn first";
    EXPECT_EQ(q.batches()[1].mesh, far.get());
    EXPECT_EQ(q.batches()[2].material, ghost.get()) << "see-through: the farthest first";
    EXPECT_EQ(q.batches()[3].material, glass.get());

    // A shorter view distance brings the stand-ins in closer: at half, the wall 10 m away is
    // judged as if 20 m away (still detailed), and with a third as if 30 m away.
    auto f = view.Filter();
    for (const auto& [lodScale, nearMesh] :
         {std::pair{2.0f, near.get()}, std::pair{3.0f, far.get()}}) {
        f.lodScale = lodScale;
        q.Build(f);
        EXPECT_EQ(q.batches()[0].mesh, nearMesh) << "detail judged at " << lodScale << "x";
        EXPECT_EQ(q.batches()[0].count, lodScale == 3 ? 2u : 1u) << "both walls in one batch";
    }

    // Maps take the simplest stand-in everywhere; shadow passes skip what casts none.
    f = view.Filter();
    // Set on a fresh filter, without the scale of 3 left by the loop: by distance alone the wall
    // at 10 m would be drawn with the detailed mesh.
    f.simplest = true;
    q.Build(f);
    for (const Batch& b : q.batches())
        if (b.material == wall.get()) {
            EXPECT_EQ(b.mesh, far.get());
        }
    world.Find("o")->GetComponent<MeshRenderer>()->castShadows = false;
    f = view.Filter();
    f.shadowCastersOnly = true;
    // The flag was changed after the last Collect, so the world is read again before building.
    q.Collect(world);
    q.Build(f);
    // The two batches are the walls at 10 m and 100 m, kept apart by their different meshes.
    EXPECT_EQ(q.batches().size(), 2u) << "see-through objects and non-casters cast no shadow";
}

TEST(RenderQueue, DrawOrderPutsTheGroundLastAndShadowReachSplitsBatches) {
    World world;
    View view(world);
    auto ground = Material::Make("Ground");
    ground->SetDrawOrder(1);
    auto wall = Material::Make("Wall");
    auto tile = Meshes::Plane(50, 50);
    auto cube = Meshes::Named("Cube");
    // Ground tiles under and far ahead of the camera, walls standing on them.
    Place(world, tile, ground, {0, -1, 0});
    Place(world, tile, ground, {0, -1, 400});
    Place(world, cube, wall, {0, 0, 20});
    Place(world, cube, wall, {0, 0, 300});
    RenderQueue q;
    q.Collect(world);
    q.Build(view.Filter());
    ASSERT_EQ(q.batches().size(), 2u);
    EXPECT_EQ(q.batches()[0].material, wall.get());
    EXPECT_EQ(q.batches()[1].material, ground.get())
        << "the nearest tile is under the camera, yet the ground goes after what stands on it";
    for (const Batch& b : q.batches()) EXPECT_FALSE(b.shadowed) << "no shadow map asked for";

    // A shadow map 60 m across around the camera: only what reaches into it is shadowed, and
    // the rest of the same mesh and material is batched apart.
    const Mat4 sun = Mat4::Ortho(-30, 30, -30, 30, -100, 100) *
                     Mat4::LookAt({0, 0, 0}, {0, -1, 0.01f}, {0, 0, 1});
    auto f = view.Filter();
    // The filter keeps a pointer, so the matrix has to live until Build has run. Left unset, as in
    // the build above, no batch is marked as shadowed.
    f.shadowReach = &sun;
    q.Build(f);
    ASSERT_EQ(q.batches().size(), 4u);
    for (const Batch& b : q.batches()) {
        // Element 14 is the z of the translation. The tile at 0 and the wall at 20 reach into the
        // map; the wall at 300 and the tile at 400 don't, and 100 lies between the two groups.
        const float z = q.instances()[b.first].m[14];
        EXPECT_EQ(b.count, 1u);
        EXPECT_EQ(b.shadowed, z < 100) << b.material->name() << " at z " << z;
    }
}

TEST(RenderQueue, ShadowPassesSkipCastersWhoseShadowCannotFallIntoView) {
    World world;
    View view(world);
    // Sunlight falling steeply towards +X over a ground the camera looks along.
    const Vec3 sunDir = Vec3(1, -1, 0).Normalized();
    auto ground = Material::Make("Ground");
    Place(world, Meshes::Plane(200, 200), ground, {0, -1, 0});
    struct Caster {
        const char* name;
        Vec3 at;
        bool kept;
    };
    // This light moves 1 m towards +X for each metre it falls. From y 8 down to the ground at y -1
    // is 9 m, so the shadow of LeftHigh lands near x -17, while that of Right starts at x 30 and
    // moves further out.
    const Caster casters[] = {
        {"InView", {0, 0, 20}, true},
        // Out of view on the left, high up: its shadow lands on the ground in view.
        {"LeftHigh", {-26, 8, 20}, true},
        // Out of view on the right: the light carries its shadow further out.
        {"Right", {30, 0, 20}, false},
        {"Behind", {0, 0, -20}, false},
    };
    // Each caster gets a material named after it, so the names found in the batches tell which
    // casters were kept.
    for (const Caster& c : casters)
        Place(world, Meshes::Named("Cube"), Material::Make(c.name), c.at);
    RenderQueue q;
    q.Collect(world);
    auto names = [&] {
        std::set<std::string> out;
        for (const Batch& b : q.batches()) out.insert(b.material->name());
        return out;
    };
    RenderQueue::ViewFilter f;
    // Wide enough to hold the ground and the four casters, so the light's own view drops nothing
    // and what goes missing later is due to shadowedViews.
    f.viewProj = Mat4::Ortho(-150, 150, -150, 150, -300, 300) *
                 Mat4::LookAt({0, 0, 0}, sunDir, {0, 1, 0}, /*mirrored=*/true);
    f.shadowCastersOnly = true;
    f.lightDirection = sunDir;
    q.Build(f);
    EXPECT_EQ(names().size(), 5u) << "without the views that show the shadows, all are kept";

    const std::vector<Mat4> shown = {view.Filter().viewProj};
    f.shadowedViews = &shown;
    q.Build(f);
    const std::set<std::string> kept = names();
    EXPECT_TRUE(kept.count("Ground"));
    for (const Caster& c : casters) EXPECT_EQ(kept.count(c.name) == 1, c.kept) << c.name;
}

TEST(RenderQueue, OnlyWhatACastersShadowCanFallOnLooksTheMapUp) {
    World world;
    View view(world);
    // Low evening sun towards +X: a tall post throws a long shadow over the tiles on its +X side.
    const Vec3 sunDir = Vec3(1, -0.5f, 0).Normalized();
    auto ground = Material::Make("Ground");
    auto tile = Meshes::Plane(4, 4);
    struct Receiver {
        float x;
        bool shadowed;
    };
    // The post's shadow runs from about x -0.5 to 20. Tiles are 4 m wide, so the one at -2 reaches
    // x 0 and is just touched, the one at 18 covers 16 to 20, and those at -12 and 45 lie clear of
    // it.
    const Receiver tiles[] = {{-12, false}, {-2, true}, {10, true}, {18, true}, {45, false}};
    // The tiles only receive. As casters they would leave footprints of their own and could mark
    // each other as shadowed.
    for (const Receiver& t : tiles)
        Place(world, tile, ground, {t.x, -1, 60})->GetComponent<MeshRenderer>()->castShadows =
            false;
    GameObject* post = Place(world, Meshes::Named("Cube"), Material::Make("Post"), {0, 4, 60});
    // Centred at y 4 and 10 m tall, the post stands from the ground at y -1 up to y 9. The light
    // moves 2 m along X for each metre it falls, so the top's shadow lands 20 m away.
    post->transform().SetLocalScale({1, 10, 1});
    // A floating sign that casts nothing: it is no caster, so it leaves no footprint.
    GameObject* sign = Place(world, Meshes::Named("Cube"), Material::Make("Sign"), {-12, 3, 60});
    sign->GetComponent<MeshRenderer>()->castShadows = false;
    RenderQueue q;
    q.Collect(world);

    const Mat4 sun = Mat4::Ortho(-100, 100, -100, 100, -300, 300) *
                     Mat4::LookAt({0, 0, 0}, sunDir, {0, 1, 0}, /*mirrored=*/true);
    RenderQueue::ViewFilter casters;
    casters.viewProj = sun;
    casters.shadowCastersOnly = true;
    casters.lightDirection = sunDir;
    const std::vector<Mat4> shown = {view.Filter().viewProj};
    casters.shadowedViews = &shown;
    // Has to come before the view's build, which reads the footprints this pass leaves in the
    // queue.
    q.Build(casters);
    EXPECT_EQ(q.shadowFootprints().size(), 1u) << "the post alone casts";

    auto f = view.Filter();
    f.shadowReach = &sun;
    f.shadowFootprints = &q.shadowFootprints();
    q.Build(f);
    for (const Batch& b : q.batches())
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            const float x = q.instances()[i].m[12];
            if (b.material == ground.get()) {
                // Finds the tile by its exact x. That works because the positions are small whole
                // numbers, which a float holds exactly.
                const Receiver* t = std::find_if(std::begin(tiles), std::end(tiles),
                                                 [&](const Receiver& r) { return r.x == x; });
                EXPECT_EQ(b.shadowed, t->shadowed) << "tile at x " << x;
            } else {
                // The post lies within its own footprint and so looks the map up. The sign stands
                // 12 m towards the sun, where the post's shadow doesn't fall.
                EXPECT_EQ(b.shadowed, b.material->name() == "Post") << b.material->name();
            }
        }

    // A sun on the horizon throws shadows too far to judge: everything in reach looks it up.
    casters.lightDirection = Vec3(1, -0.01f, 0).Normalized();
    // The filter f still points at the queue's own footprints, so the caster pass runs again first
    // to renew them for the new sun. At this slope a fall of 10 m carries a shadow 1000 m.
    q.Build(casters);
    q.Build(f);
    for (const Batch& b : q.batches()) EXPECT_TRUE(b.shadowed) << b.material->name();
}

TEST(Mesh, StandInChainsThatLoopAreRefused) {
    auto a = std::make_shared<Mesh>("a");
    auto b = std::make_shared<Mesh>("b");
    a->SetLod(b, 10);
    b->SetLod(a, 20);  // would loop
    EXPECT_EQ(a->LodFor(100), b.get());
    EXPECT_EQ(b->LodFor(100), b.get());
    EXPECT_EQ(a->simplest(), b.get());
}

TEST(Mesh, ShapesFaceOutwardAndStandOnTheGround) {
    // Front faces wind counter-clockwise seen from outside, so back-face culling keeps them.
    for (const char* name : {"Cube", "Cylinder", "Cone", "Sphere", "Plane", "Quad"}) {
        SCOPED_TRACE(name);
        auto m = Meshes::Named(name);
        ASSERT_TRUE(m);
        ASSERT_GT(m->triangleCount(), 0u);
        const Vec3 c = m->bounds().center();
        int outward = 0, total = 0;
        const auto& v = m->vertices();
        const auto& idx = m->indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, cc = v[idx[i + 2]].position;
            // The factors are in this order because +X right, +Y up and +Z forward make a
            // left-handed space. Seen from -Z, the corners (0,0,0), (1,0,0), (0,1,0) run
            // counter-clockwise and give (0,0,-1), towards the viewer; swapped, the normal would
            // point inward.
            Vec3 n = Cross(cc - a, b - a);
            // A triangle with almost no area has no direction to judge, so it isn't counted in the
            // total either.
            if (n.SqrLength() < 1e-10f) continue;
            ++total;
            // Compares the normal with the way from the middle of the bounds to the middle of the
            // triangle. For a flat shape that way lies in its own plane and the product is about
            // 0, which the small negative tolerance accepts.
            if (Dot(n, (a + b + cc) * (1.0f / 3) - c) >= -1e-5f) ++outward;
        }
        EXPECT_GE(outward, total * 9 / 10);
    }
    EXPECT_EQ(Meshes::Named("Teapot"), nullptr);
}

}  // namespace
}  // namespace furrow
