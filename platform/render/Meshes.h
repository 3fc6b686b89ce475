#pragma once
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"

namespace furrow {

/// Procedural low-poly meshes. Sizes in metres; every mesh sits on y = 0 (its base) unless noted,
/// faces +Z as its front, and is flat shaded. The unit shapes returned by Named() are cached and
/// shared: copy one (Append into a new Mesh) before changing it.
class Meshes {
  public:
    static constexpr Color kTyre = Color::Hex(0x222222);
    static constexpr Color kRim = Color::Hex(0x9DA3A8);

    /// A cached shape by name: "Cube" (1 m, centred), "Cylinder" (r 0.5, h 1, centred, along Y),
    /// "Cone" (r 0.5, h 1, base at 0), "Plane" (1 x 1 on XZ), "Sphere" (r 0.5, centred),
    /// "Wheel" (r 0.5, width 0.4, along X, centred), "Arrow" (2 m long, pointing +Z),
    /// "Quad" (1 x 1 facing +Z, centred).
    /// Null for an unknown name.
    static std::shared_ptr<Mesh> Named(const std::string& name);

    static std::shared_ptr<Mesh> Box(const Vec3& size, const Color& color = Color::White());
    /// Along Y, centred on the origin.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments,
                                          const Color& color = Color::White());
    /// Tyre and rim turning about X, centred: black tread and walls, grey hub (a plain drum
    /// stands in past 40 m).
    static std::shared_ptr<Mesh> Wheel(float radius, float width, int segments = 16,
                                       const Color& tyre = kTyre, const Color& rim = kRim);
    /// Base on y = 0, tip at `height`.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments,
                                      const Color& color = Color::White());
    /// A ground plane on XZ, centred, facing up, UVs repeating `tilesU` x `tilesV` times, cut
    /// into `segments` x `segments` squares (big planes need them: light and fog are worked
    /// out at the corners).
    static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, float tilesU = 1, float tilesV = 1,
                                       const Color& color = Color::White(), int segments = 1);
    /// A faceted ball (subdivided icosahedron; 0 or 1 subdivisions look low-poly).
    static std::shared_ptr<Mesh> Sphere(float radius, int subdivisions = 1,
                                        const Color& color = Color::White());
    /// Flat arrow on XZ pointing +Z, `length` long, slightly raised.
    static std::shared_ptr<Mesh> Arrow(float length, const Color& color = Color::White());
};

}  // namespace furrow
