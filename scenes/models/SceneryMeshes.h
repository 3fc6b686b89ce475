#pragma once
#include <memory>

#include "platform/render/Mesh.h"
#include "scenes/models/FarmPalette.h"

namespace furrow {

/// Composite scenery of the farm: static, one mesh each, coloured by vertex (draw them with a
/// white material). Every mesh sits on y = 0 and faces +Z.
class SceneryMeshes {
  public:
    /// A red barn with white trim and a grey roof, about 10 x 8 x 12 m, door facing +Z.
    static std::shared_ptr<Mesh> Barn(const Color& walls = FarmPalette::Get().barnRed);
    /// A round silo with a domed cap, `height` tall.
    static std::shared_ptr<Mesh> Silo(float height = 12);
    /// A low-poly tree: brown trunk and green crowns (round or a pine by `seed`), about
    /// `height` tall; a single crown stands in past 70 m.
    static std::shared_ptr<Mesh> Tree(float height = 7, int seed = 0);
    /// A white rail fence `length` long along +X, posts every ~2.5 m, 1.2 m high.
    static std::shared_ptr<Mesh> Fence(float length);
    /// A straight road strip `length` along Z, `width` across, with a dashed centre line.
    static std::shared_ptr<Mesh> Road(float length, float width);
};

}  // namespace furrow
