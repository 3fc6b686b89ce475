#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace furrow {

class World;
class GameObject;
class Mesh;
class Material;

/// The pieces every model is made of: named parts with a mesh, and wheel pivots.
class ModelParts {
  public:
    /// The shared white vertex-colour material "Scenery" of the world's MaterialLibrary.
    static std::shared_ptr<Material> Scenery(World& world);
    /// A child of `parent` (or a root) at a local pose; with a MeshRenderer when `mesh` is set.
    static GameObject* Part(World& world, GameObject* parent, const std::string& name,
                            std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                            const Vec3& pos = {}, const Quat& rot = {});
    /// An empty pivot at the axle named `name` (steer about Y, roll about X) holding the wheel
    /// mesh as "<name>Mesh"; wheels left of the centre are turned round to face out.
    static GameObject* Wheel(World& world, GameObject* parent, const std::string& name,
                             const std::shared_ptr<Mesh>& mesh, const Vec3& pos);
};

}  // namespace furrow
