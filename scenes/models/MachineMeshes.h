#pragma once
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace furrow {

/// The machines' own meshes. Painted parts carry UVs for skins and are white (the material
/// colours them); fixed parts are vertex coloured. Front toward +Z, ground at y = 0.
class MachineMeshes {
  public:
    /// One of the meshes below by its function's name ("TractorBody", "TrailerChassis"...),
    /// built once and shared; null for an unknown name. Layout files name meshes this way.
    static std::shared_ptr<Mesh> Named(const std::string& name);

    /// Bonnet, cab frame and mudguards of a tractor, about 4.5 m long.
    static std::shared_ptr<Mesh> TractorBody();
    /// Windows, seat, grille, exhaust, lamps and chassis (fixed colours).
    static std::shared_ptr<Mesh> TractorTrim();
    /// Trailer bed with low sides, 4.6 m long: from z = 0 (its rear edge, the line it tips
    /// about) to z = 4.6 toward the hitch.
    static std::shared_ptr<Mesh> TrailerBody();
    /// The trailer's frame, drawbar and axle under the bed (fixed colours).
    static std::shared_ptr<Mesh> TrailerChassis();
    /// Harvester body with cab and grain tank, about 7 m long.
    static std::shared_ptr<Mesh> HarvesterBody();
    /// Glass, chassis and lamps of the harvester (fixed colours).
    static std::shared_ptr<Mesh> HarvesterTrim();
    /// The harvester's cutting header, about 6 m wide; pivot at its back edge, reaching +Z.
    static std::shared_ptr<Mesh> HarvesterHeader();
    /// The header's reel, centred on its axle along X (turn it about X).
    static std::shared_ptr<Mesh> HarvesterReel();
};

}  // namespace furrow
