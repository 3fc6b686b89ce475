#pragma once
#include <memory>
#include <string>

namespace furrow {

class World;
class GameObject;
class Material;

/// A tipping trailer: "Body" (chassis), "Bed" (painted; tips about X for unloading),
/// "WheelL", "WheelR", "Hitch" (front).
/// Its layout is assets/models/trailer.json.
class TrailerModel {
  public:
    static GameObject* Build(World& world, const std::string& name,
                             const std::shared_ptr<Material>& paint, GameObject* parent = nullptr);
};

}  // namespace furrow
