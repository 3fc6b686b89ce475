/*
 * Places ready-made scenery in a world. The barn, silo and trees are built by the shared
 * ModelLibrary from a model name, while a fence gets a mesh made to its length and kept in a cache
 * for the whole run.
 */
#include "scenes/models/SceneryModels.h"

#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/ModelLibrary.h"
#include "scenes/models/SceneryMeshes.h"

namespace furrow {

GameObject* SceneryModels::Barn(World& world, const std::string& name, GameObject* parent) {
    return ModelLibrary::Shared().BuildSolid(world, "barn", parent, name);
}

GameObject* SceneryModels::Silo(World& world, const std::string& name, GameObject* parent) {
    return ModelLibrary::Shared().BuildSolid(world, "silo", parent, name);
}

GameObject* SceneryModels::Tree(World& world, const std::string& name, int seed,
                                GameObject* parent) {
    // The cast keeps negative seeds in range: -1 becomes 4294967295, which gives "tree7".
    return ModelLibrary::Shared().BuildSolid(world, "tree" + std::to_string(unsigned(seed) % 8),
                                             parent, name);
}

GameObject* SceneryModels::Fence(World& world, const std::string& name, float length,
                                 GameObject* parent) {
    // Fences come in many lengths; cache by length so equal runs share one mesh and batch.
    static std::map<int, std::shared_ptr<Mesh>> byLength;
    // Lengths are cached to the nearest 0.1 m, so 13.96 and 14.0 share key 140. The mesh is built
    // from the key, not from the length asked for, so it doesn't depend on which caller came
    // first.
    int key = int(std::lround(length * 10));
    auto& mesh = byLength[key];
    if (!mesh) mesh = SceneryMeshes::Fence(key / 10.0f);
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<MeshRenderer>(mesh, MaterialLibrary::Of(world).GetOrCreate("Scenery"));
    return o;
}

}  // namespace furrow
