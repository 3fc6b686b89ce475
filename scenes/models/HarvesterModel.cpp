/*
 * Passes the "harvester" layout name to ModelLayout, which builds the object under `parent` with
 * the given paint.
 */
#include "scenes/models/HarvesterModel.h"

#include "scenes/models/ModelLayout.h"

namespace furrow {

GameObject* HarvesterModel::Build(World& world, const std::string& name,
                                  const std::shared_ptr<Material>& paint, GameObject* parent) {
    return ModelLayout::Build(world, "harvester", name, paint, parent);
}

}  // namespace furrow
