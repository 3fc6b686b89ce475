#include "scenes/models/HarvesterModel.h"

#include "platform/core/World.h"
#include "platform/render/Meshes.h"
#include "scenes/models/MachineMeshes.h"
#include "scenes/models/ModelParts.h"

namespace furrow {

namespace {

// Built once and shared by every harvester, so their parts draw as instanced batches.
struct HarvesterMeshes {
    std::shared_ptr<Mesh> body = MachineMeshes::HarvesterBody();
    std::shared_ptr<Mesh> trim = MachineMeshes::HarvesterTrim();
    std::shared_ptr<Mesh> header = MachineMeshes::HarvesterHeader();
    std::shared_ptr<Mesh> reel = MachineMeshes::HarvesterReel();
    std::shared_ptr<Mesh> frontWheel = Meshes::Wheel(0.85f, 0.6f, 18);
    std::shared_ptr<Mesh> rearWheel = Meshes::Wheel(0.55f, 0.4f, 14);
    std::shared_ptr<Mesh> pipe = Meshes::Cylinder(0.18f, 4.2f, 8, Color::Hex(0x5A6168));
};

}  // namespace

GameObject* HarvesterModel::Build(World& world, const std::string& name,
                                  std::shared_ptr<Material> paint, GameObject* parent) {
    static const HarvesterMeshes s;
    auto scenery = ModelParts::Scenery(world);
    GameObject* root = world.CreateObject(name, parent);
    ModelParts::Part(world, root, "Body", s.body, paint);
    ModelParts::Part(world, root, "Trim", s.trim, scenery);
    GameObject* header =
        ModelParts::Part(world, root, "Header", s.header, paint, {0, 0.6f, 3.5f});
    ModelParts::Part(world, header, "Reel", s.reel, scenery, {0, 1.1f, 1.0f});
    // The unloading pipe rests folded along the left side; swing it out about Y to unload.
    GameObject* pipe = ModelParts::Part(world, root, "Pipe", nullptr, nullptr, {-1.2f, 3.9f, -2.2f});
    ModelParts::Part(world, pipe, "PipeMesh", s.pipe, scenery, {0, 0, 2.0f},
                     Quat::AngleAxis(90, Vec3::Right()));
    ModelParts::Wheel(world, root, "WheelFL", s.frontWheel, {-1.55f, 0.85f, 1.6f});
    ModelParts::Wheel(world, root, "WheelFR", s.frontWheel, {1.55f, 0.85f, 1.6f});
    ModelParts::Wheel(world, root, "WheelRL", s.rearWheel, {-1.3f, 0.55f, -2.6f});
    ModelParts::Wheel(world, root, "WheelRR", s.rearWheel, {1.3f, 0.55f, -2.6f});
    return root;
}

}  // namespace furrow
