#include "scenes/models/TractorModel.h"

#include "platform/core/World.h"
#include "platform/render/Meshes.h"
#include "scenes/models/MachineMeshes.h"
#include "scenes/models/ModelParts.h"

namespace furrow {

namespace {

// Built once and shared by every tractor, so all wheels of a kind draw as one instanced batch.
struct TractorMeshes {
    std::shared_ptr<Mesh> body = MachineMeshes::TractorBody();
    std::shared_ptr<Mesh> trim = MachineMeshes::TractorTrim();
    std::shared_ptr<Mesh> rearWheel = Meshes::Wheel(0.8f, 0.5f, 18);
    std::shared_ptr<Mesh> frontWheel = Meshes::Wheel(0.52f, 0.34f, 14);
};

}  // namespace

GameObject* TractorModel::Build(World& world, const std::string& name,
                                std::shared_ptr<Material> paint, GameObject* parent) {
    static const TractorMeshes s;
    GameObject* root = world.CreateObject(name, parent);
    ModelParts::Part(world, root, "Body", s.body, std::move(paint));
    ModelParts::Part(world, root, "Trim", s.trim, ModelParts::Scenery(world));
    ModelParts::Wheel(world, root, "WheelFL", s.frontWheel, {-0.8f, 0.52f, 1.45f});
    ModelParts::Wheel(world, root, "WheelFR", s.frontWheel, {0.8f, 0.52f, 1.45f});
    ModelParts::Wheel(world, root, "WheelRL", s.rearWheel, {-0.98f, 0.8f, -1.05f});
    ModelParts::Wheel(world, root, "WheelRR", s.rearWheel, {0.98f, 0.8f, -1.05f});
    ModelParts::Part(world, root, "Hitch", nullptr, nullptr, {0, 0.6f, -2.0f});
    return root;
}

}  // namespace furrow
