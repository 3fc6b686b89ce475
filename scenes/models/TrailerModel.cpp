/*
 * Builds the trailer through the shared ModelLayout::Build, so its shape is changed in the layout
 * data, not here.
 */
#include "scenes/models/TrailerModel.h"

#include "scenes/models/ModelLayout.h"

namespace furrow {

GameObject* TrailerModel::Build(World& world, const std::string& name,
                                const std::shared_ptr<Material>& paint, GameObject* parent) {
    return ModelLayout::Build(world, "trailer", name, paint, parent);
}

}  // namespace furrow
