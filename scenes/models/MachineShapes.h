#pragma once
#include "scenes/models/ModelSpec.h"

namespace furrow {

class MeshBuilder;

/// The machines' meshes that shape data cannot say well, drawn into a part's mesh (CodedShapes
/// names them). Painted ones are white (the material colours them); fixed ones take "dark",
/// "steel", "glass" and "lamp" from the model's colours. Front toward +Z, ground at y = 0.
class MachineShapes {
  public:
    /// Bonnet, cab frame and mudguards of a tractor, about 4.5 m long.
    static void TractorBody(MeshBuilder& b, const ColorTable& colors);
    /// Windows, seat, grille, exhaust, lamps and chassis.
    static void TractorTrim(MeshBuilder& b, const ColorTable& colors);
    /// Trailer bed with low sides, 4.6 m long: from z = 0 (its rear edge, the line it tips
    /// about) to z = 4.6 toward the hitch.
    static void TrailerBody(MeshBuilder& b, const ColorTable& colors);
    /// The trailer's frame, drawbar and axle under the bed.
    static void TrailerChassis(MeshBuilder& b, const ColorTable& colors);
    /// Harvester body with cab and grain tank, about 7 m long.
    static void HarvesterBody(MeshBuilder& b, const ColorTable& colors);
    /// Glass, chassis and lamps of the harvester.
    static void HarvesterTrim(MeshBuilder& b, const ColorTable& colors);
    /// The harvester's cutting header, about 6 m wide; pivot at its back edge, reaching +Z.
    static void HarvesterHeader(MeshBuilder& b, const ColorTable& colors);
    /// The header's reel, centred on its axle along X (turn it about X); its bats are "reel".
    static void HarvesterReel(MeshBuilder& b, const ColorTable& colors);
};

}  // namespace furrow
