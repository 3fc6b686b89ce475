#include "scenes/models/TrailerModel.h"

#include "scenes/models/ModelLayout.h"

namespace furrow {

GameObject* TrailerModel::Build(World& world, const std::string& name,
                             std::shared_ptr<Material> paint, GameObject* parent) {
    return ModelLayout::Build(world, "trailer", name, std::move(paint), parent);
}

}  // namespace furrow
