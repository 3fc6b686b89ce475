#pragma once
#include <string>

namespace furrow {

class World;
class GameObject;

/// Static scenery objects, one mesh each, drawn with the shared white vertex-colour material
/// "Scenery" of the world's MaterialLibrary. Equal pieces share one mesh, so they batch. The
/// barn, the silo and the trees are models of assets/models/scenery.json; a fence is made to
/// its length.
class SceneryModels {
  public:
    static GameObject* Barn(World& world, const std::string& name, GameObject* parent = nullptr);
    static GameObject* Silo(World& world, const std::string& name, GameObject* parent = nullptr);
    /// One of eight trees by `seed`.
    static GameObject* Tree(World& world, const std::string& name, int seed,
                            GameObject* parent = nullptr);
    static GameObject* Fence(World& world, const std::string& name, float length,
                             GameObject* parent = nullptr);
};

}  // namespace furrow
