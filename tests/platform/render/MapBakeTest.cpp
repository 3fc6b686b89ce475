// The minimap's still picture: drawn whole once, then only where something standing still
// changed; what a body moves never makes it draw.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MapBake.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderQueue.h"

namespace furrow {
namespace {

constexpr float kViewHalf = 60, kHeight = 120;
constexpr int kViewPx = 240;

/// A little farm: ground, a barn, a row of field cells, and a tractor that a body carries.
struct Farm {
    World world;
    std::shared_ptr<Material> grass = std::make_shared<Material>("Grass");
    std::shared_ptr<Material> crop = std::make_shared<Material>("Crop");
    std::shared_ptr<Material> worked = std::make_shared<Material>("Worked");
    GameObject* root = nullptr;
    GameObject* barn = nullptr;
    std::vector<GameObject*> cells;
    GameObject* tractor = nullptr;
    RenderQueue queue;
    MapBake bake;

    Farm() {
        root = world.CreateObject("Farm");
        Place("Ground", Meshes::Named("Cube"), grass, {0, -0.5f, 0}, {400, 1, 400});
        barn = Place("Barn", Meshes::Named("Cube"), grass, {-30, 3, 20}, {12, 6, 8});
        for (int i = 0; i < 6; ++i)
            cells.push_back(
                Place("Cell", Meshes::Named("Cube"), crop, {10.0f + 3 * i, 0.5f, -10}, {3, 1, 3}));
        tractor = world.CreateObject("Tractor", root);
        tractor->AddComponent<RigidBody>();
        GameObject* body = world.CreateObject("Model", tractor);
        body->transform().SetLocalScale({2, 2, 4});
        body->AddComponent<MeshRenderer>(Meshes::Named("Cube"), grass);
    }
    GameObject* Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                      const Vec3& at, const Vec3& scale) {
        GameObject* o = world.CreateObject(name, root);
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalScale(scale);
        o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
        return o;
    }
    MapBake::Work Update(const Vec3& center = {}, uint64_t look = 1, int px = kViewPx) {
        queue.Collect(world);
        return bake.Update(queue.items(), center, kViewHalf, px, kHeight, 1.0f, look);
    }
    /// The texel a world point falls on.
    std::pair<int, int> TexelAt(const Vec3& w) const {
        const Vec3 p = bake.PictureAt(w);
        return {int(p.x * float(bake.texels())), int(p.y * float(bake.texels()))};
    }
    bool Inside(const MapBake::Texels& b, const Vec3& w) const {
        const auto [x, y] = TexelAt(w);
        return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
    }
};

TEST(MapBake, DrawsWholeOnceAndNotAgainForWhatMovesOrStandsStill) {
    Farm farm;
    const MapBake::Work first = farm.Update();
    EXPECT_TRUE(first.whole);
    EXPECT_EQ(farm.bake.texels(), int(MapBake::kReach * kViewPx));
    EXPECT_FALSE(farm.Update().any()) << "nothing changed";

    // The tractor drives and turns, and the view follows it: the picture stays as it is.
    for (int step = 1; step <= 10; ++step) {
        farm.tractor->transform().SetPose({float(step) * 2, 0, float(step)},
                                          Quat::Euler(0, float(step) * 9, 0));
        EXPECT_FALSE(farm.Update(farm.tractor->transform().position()).any()) << step;
    }
    // What a body carries is left out of the picture's drawing as well.
    farm.queue.Collect(farm.world);
    RenderQueue::ViewFilter f;
    f.viewProj = farm.bake.Projection() * farm.bake.view();
    f.stillOnly = true;
    farm.queue.Build(f);
    size_t drawn = 0;
    for (const Batch& b : farm.queue.batches()) drawn += b.count;
    EXPECT_EQ(drawn, 2 + farm.cells.size()) << "ground, barn and cells; no tractor";
}

TEST(MapBake, RedrawsOnlyTheBlockWhereSomethingStillChanged) {
    Farm farm;
    farm.Update();
    const long whole = long(farm.bake.texels()) * farm.bake.texels();
    // A cell worked (another material), a cell cut away, the barn moved: each redraws a block
    // around the change, where it was and where it is, and a small one.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<Vec3> covered;
    };
    const Vec3 barnWas = farm.barn->transform().position();
    const std::vector<Change> changes = {
        {"worked",
         [&] { farm.cells[2]->GetComponent<MeshRenderer>()->SetSharedMaterial(farm.worked); },
         {farm.cells[2]->transform().position()}},
        {"cut", [&] { farm.cells[4]->SetActive(false); }, {farm.cells[4]->transform().position()}},
        {"material edited",
         [&] { farm.crop->SetColor(Color::Hex(0x884422)); },
         {farm.cells[0]->transform().position(), farm.cells[5]->transform().position()}},
        {"barn moved",
         [&] {
             farm.barn->transform().SetLocalPosition({-50, 3, 40});
         },
         {barnWas, Vec3{-50, 3, 40}}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        const MapBake::Work w = farm.Update();
        ASSERT_FALSE(w.whole);
        ASSERT_FALSE(w.blocks.empty());
        long area = 0;
        for (const MapBake::Texels& b : w.blocks) area += long(b.width) * b.height;
        EXPECT_LT(area * 10, whole);
        for (const Vec3& at : c.covered) {
            bool inside = false;
            for (const MapBake::Texels& b : w.blocks) inside = inside || farm.Inside(b, at);
            EXPECT_TRUE(inside) << at.x << ", " << at.z;
        }
        EXPECT_FALSE(farm.Update().any()) << "drawn once";
    }
}

TEST(MapBake, DrawsWholeAgainForAnotherLevelLightScaleOrANearEdge) {
    struct Case {
        const char* what;
        std::function<MapBake::Work(Farm&)> next;
    };
    const std::vector<Case> cases = {
        {"another level",
         [](Farm& f) {
             f.root->SetActive(false);
             return f.Update();
         }},
        {"another light", [](Farm& f) { return f.Update({}, 2); }},
        {"another view size", [](Farm& f) { return f.Update({}, 1, kViewPx * 2); }},
        {"the view near the edge",
         [](Farm& f) {
             return f.Update({2 * kViewHalf, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Farm farm;
        farm.Update();
        EXPECT_TRUE(c.next(farm).whole);
    }
    // A view that moves a little stays on the same picture; the picture is north up, centred
    // where it was drawn.
    Farm farm;
    farm.Update();
    EXPECT_FALSE(farm.Update({kViewHalf * 0.5f, 0, -kViewHalf * 0.5f}).any());
    EXPECT_TRUE(farm.bake.Covers({kViewHalf * 0.5f, 0, 0}, kViewHalf));
    const Vec3 mid = farm.bake.PictureAt({0, 0, 0});
    EXPECT_NEAR(mid.x, 0.5f, 1e-3f);
    EXPECT_NEAR(mid.y, 0.5f, 1e-3f);
    EXPECT_GT(farm.bake.PictureAt({0, 0, 30}).y, mid.y) << "north (+z) is up";
    EXPECT_GT(farm.bake.PictureAt({30, 0, 0}).x, mid.x) << "east (+x) is right";
}

}  // namespace
}  // namespace furrow
