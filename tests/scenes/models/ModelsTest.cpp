/*
 * Checks the geometry and part names of the scenery, tractor, harvester and trailer, and the
 * errors for broken layout files. The machine tests build object trees in a World and look parts
 * up by name or path, then compare mesh bounds with pivot positions. The layout test writes each
 * faulty text to a temporary file, because that loader reads from a path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/HarvesterModel.h"
#include "scenes/models/MachineMeshes.h"
#include "scenes/models/ModelLayout.h"
#include "scenes/models/SceneryMeshes.h"
#include "scenes/models/TractorModel.h"
#include "scenes/models/TrailerModel.h"

namespace furrow {
namespace {

// The lowest point of each mesh must be at y 0, within 0.05, so that an object placed at ground
// height neither floats nor sinks.
TEST(SceneryMeshes, StandOnTheGround) {
    for (auto m : {SceneryMeshes::Barn(), SceneryMeshes::Silo(), SceneryMeshes::Tree(),
                   SceneryMeshes::Fence(10)}) {
        SCOPED_TRACE(m->name());
        EXPECT_NEAR(m->bounds().min.y, 0.0f, 0.05f);
    }
}

TEST(MachineModels, MachinesHaveTheirNamedPartsAndStandOnTheirWheels) {
    World world;
    auto paint = Material::Make("Paint", FarmPalette::Get().paintGreen);
    GameObject* t = TractorModel::Build(world, "Tractor", paint);
    for (const char* part : {"Body", "Trim", "WheelFL", "WheelFR", "WheelRL", "WheelRR", "Hitch"})
        EXPECT_TRUE(t->FindChild(part)) << part;
    // Compares pointers: the body must use the very material passed in, not a copy.
    EXPECT_EQ(t->FindChild("Body")->GetComponent<MeshRenderer>()->sharedMaterial(), paint);
    // Every wheel touches the ground: axle height equals the tyre's radius.
    for (const char* w : {"WheelFL", "WheelRR"}) {
        GameObject* pivot = t->FindChild(w);
        // These bounds belong to the mesh and ignore the object's transform. A tyre 1.6 high
        // therefore needs its pivot at y 0.8, and the check holds only while the wheel is not
        // scaled. One front and one rear wheel are sampled.
        const Bounds& b = pivot->child(0)->GetComponent<MeshRenderer>()->mesh()->bounds();
        EXPECT_NEAR(pivot->transform().localPosition().y - b.size().y * 0.5f, 0.0f, 0.06f) << w;
    }
    Bounds body = MachineMeshes::TractorBody()->bounds();
    EXPECT_NEAR(body.size().z, 4.5f, 0.5f) << "about 4.5 m long";
    // The body must reach further ahead of its origin than behind it; with z from -1.5 to 3.0, 3.0
    // is greater than 1.5.
    EXPECT_GT(body.max.z, -body.min.z) << "the bonnet points +Z";
    GameObject* h = HarvesterModel::Build(world, "Harvester", paint);
    for (const char* part : {"Header", "Header/Reel", "Pipe", "WheelFL"})
        EXPECT_TRUE(h->FindChild(part)) << part;
    GameObject* tr = TrailerModel::Build(world, "Trailer", paint);
    for (const char* part : {"Bed", "WheelL", "WheelR", "Hitch"})
        EXPECT_TRUE(tr->FindChild(part)) << part;
}

TEST(ModelLayout, BrokenLayoutsAreRefusedNamingThePart) {
    // Faults are given as paths with indexes from zero, so "parts.0.parent" is the parent field of
    // the first part. The third case gives both a mesh and a wheel, so the part as a whole is
    // named.
    const struct {
        const char* parts;
        const char* fault;
    } cases[] = {
        {R"([{"name": "Reel", "parent": "Header"}])", "parts.0.parent"},
        {R"([{"name": "Body", "mesh": "Teapot"}])", "parts.0.mesh"},
        {R"([{"name": "W", "mesh": "TractorBody", "wheel": {"radius": 1, "width": 1, "segments": 8}}])",
         "parts.0"},
        {R"([{"name": "W", "wheel": {"radius": 1, "width": 1, "segments": 2}}])",
         "parts.0.wheel.segments"},
        {R"([{"name": "P", "position": [0, 500, 0]}])", "parts.0.position"},
        {R"([])", "parts"},
    };
    // The process id keeps test processes running side by side from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("furrow-layout-" + std::to_string(::getpid()) + ".json");
    for (const auto& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it. Opening it again truncates the text of the previous case.
        std::ofstream(file) << "{\"parts\": " << c.parts << "}";
        ModelLayout layout;
        std::string error;
        EXPECT_FALSE(ModelLayout::Load(file, layout, error)) << c.parts;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace furrow
