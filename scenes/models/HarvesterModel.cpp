#include "scenes/models/HarvesterModel.h"

#include "scenes/models/ModelLayout.h"

namespace furrow {

GameObject* HarvesterModel::Build(World& world, const std::string& name,
                             std::shared_ptr<Material> paint, GameObject* parent) {
    return ModelLayout::Build(world, "harvester", name, std::move(paint), parent);
}

}  // namespace furrow
