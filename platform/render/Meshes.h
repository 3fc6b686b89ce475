#pragma once
#include <memory>
#include <string>

#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

namespace furrow {

/// Procedural low-poly meshes. Sizes in metres; every mesh sits on y = 0 (its base) unless noted,
/// faces +Z as its front, and is flat shaded. The unit shapes returned by Named() are cached and
/// shared: copy one (Append into a new Mesh) before changing it.
class Meshes {
public:
    /// A cached shape by name: "Cube" (1 m, centred), "Cylinder" (r 0.5, h 1, centred, along Y),
    /// "Cone" (r 0.5, h 1, base at 0), "Plane" (1 x 1 on XZ), "Sphere" (r 0.5, centred),
    /// "Wheel" (r 0.5, width 0.4, along X, centred), "Arrow" (2 m long, pointing +Z),
    /// "CropCell" (a 1 x 1 tuft of crop stalks), "Quad" (1 x 1 facing +Z, centred).
    /// Null for an unknown name.
    static std::shared_ptr<Mesh> Named(const std::string& name);

    static std::shared_ptr<Mesh> Box(const Vec3& size, const Color& color = Color::White());
    /// Along Y, centred on the origin.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments,
                                          const Color& color = Color::White());
    /// Tyre and rim turning about X, centred: black tread and walls, grey hub (a plain drum
    /// stands in past 40 m).
    static std::shared_ptr<Mesh> Wheel(float radius, float width, int segments = 16,
                                       const Color& tyre = palette::kTyre,
                                       const Color& rim = palette::kRim);
    /// Base on y = 0, tip at `height`.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments,
                                      const Color& color = Color::White());
    /// A ground plane on XZ, centred, facing up, UVs repeating `tilesU` x `tilesV` times, cut
    /// into `segments` x `segments` squares (big planes need them: light and fog are worked
    /// out at the corners).
    static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, float tilesU = 1,
                                       float tilesV = 1, const Color& color = Color::White(),
                                       int segments = 1);
    /// A faceted ball (subdivided icosahedron; 0 or 1 subdivisions look low-poly).
    static std::shared_ptr<Mesh> Sphere(float radius, int subdivisions = 1,
                                        const Color& color = Color::White());
    /// Flat arrow on XZ pointing +Z, `length` long, slightly raised.
    static std::shared_ptr<Mesh> Arrow(float length, const Color& color = Color::White());
    /// Rows of crop tufts on a square cell `size` wide, `height` tall, with simpler stand-ins
    /// for distance (plain ridges past 35 m, a block past 90 m).
    static std::shared_ptr<Mesh> CropTufts(float size, float height, int rows,
                                           const Color& color = Color::White());
    /// The near tufts alone, without stand-ins.
    static std::shared_ptr<Mesh> CropTuftsDetail(float size, float height, int rows,
                                                 const Color& color = Color::White());

    // Composite scenery (static, one mesh each, coloured by vertex; use a white material).
    /// A red barn with white trim and a grey roof, about 10 x 8 x 12 m, door facing +Z.
    static std::shared_ptr<Mesh> Barn(const Color& walls = palette::kBarnRed);
    /// A round silo with a domed cap, `height` tall.
    static std::shared_ptr<Mesh> Silo(float height = 12);
    /// A low-poly tree: brown trunk and green crowns (round or a pine by `seed`), about
    /// `height` tall; a single crown stands in past 70 m.
    static std::shared_ptr<Mesh> Tree(float height = 7, int seed = 0);
    /// A white rail fence `length` long along +X, posts every ~2.5 m, 1.2 m high.
    static std::shared_ptr<Mesh> Fence(float length);
    /// A straight road strip `length` along Z, `width` across, with a dashed centre line.
    static std::shared_ptr<Mesh> Road(float length, float width);

    // Vehicle parts: painted parts carry UVs for skins; fixed parts are vertex coloured.
    /// Bonnet, cab frame and mudguards of a tractor (paint, white vertices: the material colours
    /// and skins them). About 4.5 m long, front toward +Z, ground at y = 0.
    static std::shared_ptr<Mesh> TractorBody();
    /// Windows, seat, grille, exhaust, lamps and chassis (vertex coloured, fixed colours).
    static std::shared_ptr<Mesh> TractorTrim();
    /// Trailer bed with low sides, 4.6 m long: from z = 0 (its rear edge, the line it tips
    /// about) to z = 4.6 toward the hitch.
    static std::shared_ptr<Mesh> TrailerBody();
    /// Harvester body with cab and grain tank, about 7 m long, front toward +Z.
    static std::shared_ptr<Mesh> HarvesterBody();
    /// Glass, chassis and lamps of the harvester (fixed colours).
    static std::shared_ptr<Mesh> HarvesterTrim();
    /// The harvester's cutting header, about 6 m wide; pivot at its back edge, reaching +Z.
    static std::shared_ptr<Mesh> HarvesterHeader();
    /// The header's reel, centred on its axle along X (turn it about X).
    static std::shared_ptr<Mesh> HarvesterReel();
};

}  // namespace furrow
