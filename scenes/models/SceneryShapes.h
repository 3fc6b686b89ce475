#pragma once
#include "scenes/models/ModelSpec.h"

namespace furrow {

class MeshBuilder;

/// The farm's buildings and trees as meshes built in code (CodedShapes names them; scenery.json
/// places them in models). Each stands on y = 0 and faces +Z; its "Far" twin is the plainer
/// stand-in for distance. Colours come from the model's colour table by name.
class SceneryShapes {
  public:
    /// A barn about 10 x 8 x 12 m, walls in the shape's colour, white trim ("fenceWhite"), a
    /// "barnRoof" roof on a "stone" footing, door facing +Z.
    static void Barn(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors);
    static void BarnFar(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors);
    /// A round silo `height` tall with a domed cap and a ladder facing +Z.
    static void Silo(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors);
    static void SiloFar(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors);
    /// A low-poly tree `height` tall: round crowns, or a pine, in one of four greens by its
    /// variant (0..7).
    static void Tree(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors);
    static void TreeFar(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors);
};

}  // namespace furrow
