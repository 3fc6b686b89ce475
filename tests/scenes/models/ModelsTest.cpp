/*
 * Builds the farm's models through the shared ModelLibrary and measures the results: whether they
 * rest on the ground, have the expected parts and materials, and carry skin coordinates along
 * their length. The library supplies a ModelSpec by name, the mesh of one part, or a whole
 * GameObject in a World, and the tests read bounds, vertices and renderers from these. Coded
 * shapes are tested one level lower, by calling their build functions with a MeshBuilder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/CodedShapes.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/ModelLibrary.h"
#include "scenes/models/SceneryMeshes.h"

namespace furrow {
namespace {

TEST(SceneryModels, StandOnTheGroundNearAndFar) {
    ModelLibrary& lib = ModelLibrary::Shared();
    const auto fence = SceneryMeshes::Fence(10);
    std::vector<const Mesh*> meshes = {fence.get(), fence->simplest()};
    for (const char* name : {"barn", "silo", "tree0", "tree5"}) {
        const ModelSpec* model = lib.Find(name);
        ASSERT_TRUE(model) << name;
        const auto mesh = lib.PartMesh(*model, model->parts.front());
        ASSERT_TRUE(mesh);
        // A mesh with no simpler version would return itself from simplest(), and the ground check
        // below would then measure the same mesh twice.
        EXPECT_NE(mesh->simplest(), mesh.get()) << name << " has a stand-in for distance";
        // These raw pointers outlive the local handle `mesh`, so the loop below relies on the
        // shared library still holding each mesh it has handed out.
        meshes.push_back(mesh.get());
        meshes.push_back(mesh->simplest());
    }
    for (const Mesh* m : meshes) {
        SCOPED_TRACE(m->name());
        EXPECT_NEAR(m->bounds().min.y, 0.0f, 0.05f);
    }
    // The eight trees are not all alike: of two as tall, one is round and one a pine.
    World world;
    // Takes the extent along x from the renderer on the returned object itself; no child is
    // searched.
    auto width = [&](const char* tree) {
        return lib.BuildSolid(world, tree, nullptr, tree)
            ->GetComponent<MeshRenderer>()
            ->mesh()
            ->bounds()
            .size()
            .x;
    };
    EXPECT_GT(std::abs(width("tree3") - width("tree4")), 0.3f);
}

TEST(MachineModels, MachinesHaveTheirNamedPartsAndStandOnTheirWheels) {
    World world;
    ModelLibrary& lib = ModelLibrary::Shared();
    auto paint = Material::Make("Paint", FarmPalette::Get().paintGreen);
    GameObject* t = lib.Build(world, "tractor", nullptr, "Tractor", nullptr, paint);
    ASSERT_TRUE(t);
    for (const char* part : {"Body", "Trim", "WheelFL", "WheelFR", "WheelRL", "WheelRR", "Hitch"})
        EXPECT_TRUE(t->FindChild(part)) << part;
    // The material passed to Build goes to the skin parts alone: Body wears this very object,
    // while Trim keeps its own.
    EXPECT_EQ(t->FindChild("Body")->GetComponent<MeshRenderer>()->sharedMaterial(), paint);
    EXPECT_NE(t->FindChild("Trim")->GetComponent<MeshRenderer>()->sharedMaterial(), paint);
    // Every wheel touches the ground: axle height equals the tyre's radius.
    for (const char* w : {"WheelFL", "WheelRR"}) {
        GameObject* pivot = t->FindChild(w);
        // The tyre's mesh hangs on the pivot's first child, and half its height is the radius. A
        // wheel 1.6 m high, for example, needs its pivot at y = 0.8, give or take 6 cm.
        const Bounds& b = pivot->child(0)->GetComponent<MeshRenderer>()->mesh()->bounds();
        EXPECT_NEAR(pivot->transform().localPosition().y - b.size().y * 0.5f, 0.0f, 0.06f) << w;
    }
    const ModelSpec& tractor = *lib.Find("tractor");
    const Bounds body = lib.PartMesh(tractor, *tractor.FindPart("Body"))->bounds();
    EXPECT_NEAR(body.size().z, 4.5f, 0.5f) << "about 4.5 m long";
    // The body has to reach further from the origin towards +Z than towards -Z, so a model turned
    // back to front fails here.
    EXPECT_GT(body.max.z, -body.min.z) << "the bonnet points +Z";

    // Without a skin the harvester wears its own paint; with one, the skin.
    GameObject* h = lib.Build(world, "harvester", nullptr, "Harvester");
    ASSERT_TRUE(h);
    // Paths start below the returned object. "Harvester" is therefore a part inside the model and
    // not the root's name, which is why the same prefix works on the root called "Skinned" further
    // down. Effect sits beside that part, directly under the root.
    for (const char* part : {"Harvester/Header", "Harvester/Header/Reel", "Harvester/Pipe",
                             "Harvester/WheelFL", "Harvester/Pipe/seedParticles", "Effect"})
        EXPECT_TRUE(h->FindChild(part)) << part;
    EXPECT_EQ(
        h->FindChild("Harvester/Body")->GetComponent<MeshRenderer>()->sharedMaterial()->name(),
        "HarvesterPaint");
    EXPECT_FALSE(h->FindChild("Effect")->activeSelf()) << "the chaff shows while it works";
    GameObject* skinned = lib.Build(world, "harvester", nullptr, "Skinned", nullptr, paint);
    EXPECT_EQ(
        skinned->FindChild("Harvester/Header")->GetComponent<MeshRenderer>()->sharedMaterial(),
        paint);

    GameObject* tr = lib.Build(world, "trailer", nullptr, "Trailer", nullptr, paint);
    ASSERT_TRUE(tr);
    for (const char* part : {"Bed", "WheelL", "WheelR", "Hitch"})
        EXPECT_TRUE(tr->FindChild(part)) << part;
}

TEST(MachineModels, SkinPartsCarrySkinUvsAlongTheMachine) {
    ModelLibrary& lib = ModelLibrary::Shared();
    const ModelSpec& tractor = *lib.Find("tractor");
    const Mesh& body = *lib.PartMesh(tractor, *tractor.FindPart("Body"));
    // On the sides u runs from one end of the machine to the other.
    float lowest = 1e9f, highest = -1e9f;
    // Takes just the faces turned towards either side. If there were none, highest - lowest would
    // stay at -2e9 and the first check below would fail, so an empty selection cannot pass.
    for (const Vertex& v : body.vertices())
        if (std::abs(v.normal.x) > 0.9f) {
            lowest = std::min(lowest, v.u);
            highest = std::max(highest, v.u);
        }
    EXPECT_GT(highest - lowest, 0.8f);
    EXPECT_GE(lowest, -0.05f);
    EXPECT_LE(highest, 1.05f);
}

TEST(CodedShapes, EachBuildsFromTheColoursItNamesAlone) {
    // The loader checks a model's colours against the table's list, so the list must be all a
    // shape reads: built with those alone, none may look up another.
    for (const CodedShapes::Entry& entry : CodedShapes::All()) {
        SCOPED_TRACE(entry.name);
        ColorTable colors;
        // White will do for every colour, since the test is about which names are looked up and
        // not about how the shape looks.
        for (const std::string& name : entry.colors) colors[name] = Color::White();
        ShapeSpec shape;
        shape.kind = ShapeSpec::Kind::Coded;
        shape.coded = entry.name;
        shape.height = 8;
        Mesh mesh(entry.name);
        MeshBuilder b(mesh);
        EXPECT_NO_THROW(entry.build(b, shape, colors));
        EXPECT_GT(mesh.triangleCount(), 0u);
        // Compares addresses: Find has to return the table's own entry. Two entries sharing a name
        // would fail too, as one lookup cannot return both.
        EXPECT_EQ(CodedShapes::Find(entry.name), &entry);
    }
}

}  // namespace
}  // namespace furrow
