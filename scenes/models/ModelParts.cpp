/*
 * Creates the objects a model hangs together from: Wheel calls Part twice, once for a bare pivot
 * and once for the mesh child, which draws with the Scenery material.
 */
#include "scenes/models/ModelParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace furrow {

std::shared_ptr<Material> ModelParts::Scenery(World& world) {
    return MaterialLibrary::Of(world).GetOrCreate("Scenery");
}

GameObject* ModelParts::Part(World& world, GameObject* parent, const std::string& name,
                             std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                             const Vec3& pos, const Quat& rot) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPose(pos, rot);
    if (mesh) o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// Wheel meshes face +X on their outer side; the left wheels are turned round to face out too.
GameObject* ModelParts::Wheel(World& world, GameObject* parent, const std::string& name,
                              const std::shared_ptr<Mesh>& mesh, const Vec3& pos) {
    GameObject* pivot = Part(world, parent, name, nullptr, nullptr, pos);
    Quat face = pos.x < 0 ? Quat::AngleAxis(180, Vec3::Up()) : Quat::Identity();
    // The half turn goes on this child, so the pivot keeps an identity rotation and wheels on both
    // sides roll about the same X. A wheel at x = 0 is not turned.
    Part(world, pivot, name + "Mesh", mesh, Scenery(world), {}, face);
    return pivot;
}

}  // namespace furrow
