#include "scenes/models/TractorModel.h"

#include "scenes/models/ModelLayout.h"

namespace furrow {

GameObject* TractorModel::Build(World& world, const std::string& name,
                             std::shared_ptr<Material> paint, GameObject* parent) {
    return ModelLayout::Build(world, "tractor", name, std::move(paint), parent);
}

}  // namespace furrow
