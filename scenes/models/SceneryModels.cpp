/*
 * Builds each scenery mesh on first use, keeps it in a function-local static until the program
 * ends, and hands that same mesh to ModelParts::Part for every later object of its kind.
 */
#include "scenes/models/SceneryModels.h"

#include <cmath>
#include <map>

#include "scenes/models/ModelParts.h"
#include "scenes/models/SceneryMeshes.h"

namespace furrow {

GameObject* SceneryModels::Barn(World& world, const std::string& name, GameObject* parent) {
    static const std::shared_ptr<Mesh> mesh = SceneryMeshes::Barn();
    return ModelParts::Part(world, parent, name, mesh, ModelParts::Scenery(world));
}

GameObject* SceneryModels::Silo(World& world, const std::string& name, GameObject* parent) {
    static const std::shared_ptr<Mesh> mesh = SceneryMeshes::Silo();
    return ModelParts::Part(world, parent, name, mesh, ModelParts::Scenery(world));
}

GameObject* SceneryModels::Tree(World& world, const std::string& name, int seed,
                                GameObject* parent) {
    static const std::shared_ptr<Mesh> trees[8] = {
        SceneryMeshes::Tree(7, 0),    SceneryMeshes::Tree(7.5f, 1), SceneryMeshes::Tree(6.5f, 2),
        SceneryMeshes::Tree(8, 3),    SceneryMeshes::Tree(8, 4),    SceneryMeshes::Tree(9, 5),
        SceneryMeshes::Tree(7.5f, 6), SceneryMeshes::Tree(8.5f, 7)};
    // The cast keeps the index in 0..7 for a negative seed too: -1 becomes 4294967295, and that
    // modulo 8 is 7.
    return ModelParts::Part(world, parent, name, trees[unsigned(seed) % 8],
                            ModelParts::Scenery(world));
}

GameObject* SceneryModels::Fence(World& world, const std::string& name, float length,
                                 GameObject* parent) {
    // Fences come in many lengths; cache by length so equal runs share one mesh and batch.
    static std::map<int, std::shared_ptr<Mesh>> byLength;
    // Rounding to tenths of a metre gives the float an exact key. The mesh is built from the key,
    // not from length, so 12.28 and 12.34 both give 123 and share one 12.3 m fence.
    int key = int(std::lround(length * 10));
    auto& mesh = byLength[key];
    if (!mesh) mesh = SceneryMeshes::Fence(key / 10.0f);
    return ModelParts::Part(world, parent, name, mesh, ModelParts::Scenery(world));
}

}  // namespace furrow
