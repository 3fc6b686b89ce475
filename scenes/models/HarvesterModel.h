#pragma once
#include <memory>
#include <string>

namespace furrow {

class World;
class GameObject;
class Material;

/// A combine harvester: "Body", "Trim", "Header" (raises about X), "Reel" (inside the header,
/// spins about X), "Pipe" (unloading arm, swings about Y), "WheelFL", "WheelFR", "WheelRL",
/// "WheelRR".
/// Its layout is assets/models/harvester.json.
class HarvesterModel {
  public:
    static GameObject* Build(World& world, const std::string& name,
                             const std::shared_ptr<Material>& paint, GameObject* parent = nullptr);
};

}  // namespace furrow
