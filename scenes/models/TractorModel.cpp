/*
 * Builds the tractor's object tree by passing the layout name "tractor" and the caller's paint to
 * ModelLayout::Build.
 */
#include "scenes/models/TractorModel.h"

#include "scenes/models/ModelLayout.h"

namespace furrow {

GameObject* TractorModel::Build(World& world, const std::string& name,
                                const std::shared_ptr<Material>& paint, GameObject* parent) {
    return ModelLayout::Build(world, "tractor", name, paint, parent);
}

}  // namespace furrow
