#pragma once
#include <memory>

#include "platform/render/Mesh.h"
#include "scenes/models/FarmPalette.h"

namespace furrow {

/// Scenery made to measure where it is placed (a fence to its run, a road to its length):
/// static, one mesh each, coloured by vertex from the farm palette (draw them with a white
/// material). Every mesh sits on y = 0 and faces +Z. The barn, silo and trees are models
/// (assets/models/scenery.json).
class SceneryMeshes {
  public:
    /// A white rail fence `length` long along +X, posts every ~2.5 m, 1.2 m high.
    static std::shared_ptr<Mesh> Fence(float length);
    /// A straight road strip `length` along Z, `width` across, with a dashed centre line.
    static std::shared_ptr<Mesh> Road(float length, float width);
};

}  // namespace furrow
