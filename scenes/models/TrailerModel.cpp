#include "scenes/models/TrailerModel.h"

#include "platform/core/World.h"
#include "platform/render/Meshes.h"
#include "scenes/models/MachineMeshes.h"
#include "scenes/models/ModelParts.h"

namespace furrow {

namespace {

std::shared_ptr<Mesh> MakeChassis() {
    auto m = std::make_shared<Mesh>("TrailerChassis");
    const Color dark = Color::Hex(0x2E3236);
    m->Append(*Meshes::Box({0.9f, 0.18f, 4.2f}, dark), Mat4::TRS({0, 0.82f, 0}, {}, {1, 1, 1}));
    m->Append(*Meshes::Box({0.16f, 0.14f, 2.0f}, dark),
              Mat4::TRS({0, 0.7f, 3.0f}, Quat::AngleAxis(8, Vec3::Right()), {1, 1, 1}));
    m->Append(*Meshes::Box({1.7f, 0.14f, 0.18f}, dark), Mat4::TRS({0, 0.5f, -0.6f}, {}, {1, 1, 1}));
    m->Append(*Meshes::Cylinder(0.12f, 0.06f, 8, Color::Hex(0x6C737A)),
              Mat4::TRS({0, 0.56f, 4.0f}, {}, {1, 1, 1}));
    return m;
}

// Built once and shared by every trailer, so their parts draw as instanced batches.
struct TrailerMeshes {
    std::shared_ptr<Mesh> wheel = Meshes::Wheel(0.5f, 0.36f, 14);
    std::shared_ptr<Mesh> bed = MachineMeshes::TrailerBody();
    std::shared_ptr<Mesh> chassis = MakeChassis();
};

}  // namespace

GameObject* TrailerModel::Build(World& world, const std::string& name,
                                std::shared_ptr<Material> paint, GameObject* parent) {
    static const TrailerMeshes s;
    GameObject* root = world.CreateObject(name, parent);
    ModelParts::Part(world, root, "Body", s.chassis, ModelParts::Scenery(world));
    ModelParts::Part(world, root, "Bed", s.bed, std::move(paint), {0, 0.92f, -2.3f});
    ModelParts::Wheel(world, root, "WheelL", s.wheel, {-1.0f, 0.5f, -0.6f});
    ModelParts::Wheel(world, root, "WheelR", s.wheel, {1.0f, 0.5f, -0.6f});
    ModelParts::Part(world, root, "Hitch", nullptr, nullptr, {0, 0.56f, 4.0f});
    return root;
}

}  // namespace furrow
